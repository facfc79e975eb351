// What exceptions cost a check: the default library with 200 exceptions against the same library without any, on the
// same titles in the same run, exact alone and with variants.
#include "SyntheticLibrary.h"
#include "TextUtilities.h"
#include "TitleCheck.h"
#include "WordMatcher.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace qingtan::bench {
namespace {

constexpr std::size_t kExceptionCount = 200;

// The default library as the program ships it.
const WordLibrary& defaultLibrary() {
    static const WordLibrary library = [] {
        WordLibrary loaded;
        TextArray lines;
        if (!LoadWordLibraryFile(QINGTAN_DEFAULT_LIBRARY, loaded, lines, [](const AnsiText&, ColorRef) {})) {
            std::abort();
        }
        return loaded;
    }();
    return library;
}

// Phrases that hold a word of the library with a character after it, as 最近 holds 最: words are taken from every
// category in turn, each once.
WordList exceptionsFor(const WordLibrary& library) {
    static const char* const kAfter[] = {"\xBD\xFC", "\xB4\xCE", "\xCD\xA8", "\xC3\xFB"}; // 近 次 通 名
    WordList exceptions;
    for (std::size_t i = 0; exceptions.size() < kExceptionCount; ++i) {
        const WordList& words = library.lists[i % kCategoryCount];
        const std::size_t index = i / kCategoryCount;
        if (index < words.size()) {
            exceptions.push_back(words[index] + kAfter[i % 4]);
        } else if (i > 100 * kExceptionCount) {
            break;
        }
    }
    return exceptions;
}

// Titles of 30 characters with planted words; every fourth begins with one of the exceptions, so that they are found
// and drop findings.
const std::vector<WideText>& titles() {
    static const std::vector<WideText> wide = [] {
        const WordList exceptions = exceptionsFor(defaultLibrary());
        std::vector<AnsiText> gbk = TitlesFor(defaultLibrary(), 1024, 30);
        std::vector<WideText> converted;
        for (std::size_t i = 0; i < gbk.size(); ++i) {
            converted.push_back(AnsiToWide(i % 4 == 0 ? exceptions[i % exceptions.size()] + gbk[i] : gbk[i]));
        }
        return converted;
    }();
    return wide;
}

const VariantNormalizer& normalizer() {
    static const VariantNormalizer instance(TraditionalToSimplified::Load());
    return instance;
}

// range(0): how many exceptions (0 is the baseline); range(1): 1 to find variants too.
void BM_CheckDefaultLibrary(benchmark::State& state) {
    WordLibrary library = defaultLibrary();
    if (state.range(0) != 0) {
        library.exceptions = exceptionsFor(library);
    }
    const WordMatcher matcher(library, state.range(1) != 0 ? &normalizer() : nullptr);
    CheckState check;
    std::size_t i = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        RunCheck(check, matcher, titles()[i++ % titles().size()], CategorySelection{},
                 [](const AnsiText&, ColorRef) {});
        found += check.occurrences.size() + check.variants.size();
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CheckDefaultLibrary)
    ->ArgsProduct({{0, static_cast<long>(kExceptionCount)}, {0, 1}})
    ->ArgNames({"exceptions", "variants"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qingtan::bench
