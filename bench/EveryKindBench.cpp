// What every kind of finding costs a check together: the default library, exceptions and claim rules, with words and
// variants alone, and with claim rules, pinyin and homophones too, on the same titles in the same run: titles of 100
// characters and of 10,000 made of the regression sets' realistic titles, and the same lengths packed with something
// for every kind to find.
#include "FileHelpers.h"
#include "GbkCodec.h"
#include "LibraryAdditions.h"
#include "SyntheticLibrary.h"
#include "TextUtilities.h"
#include "TitleCheck.h"
#include "WordMatcher.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace qingtan::bench {
namespace {

struct EveryKindSetup {
    WordLibrary words;     // the library and its exceptions
    WordLibrary withRules; // the same with the claim rules
    std::unique_ptr<VariantNormalizer> normalizer;
};

const EveryKindSetup& setup() {
    static const EveryKindSetup loaded = [] {
        EveryKindSetup made;
        TextArray lines;
        const auto ignore = [](const AnsiText&, ColorRef) {};
        if (!LoadWordLibraryFile(QINGTAN_DEFAULT_LIBRARY, made.words, lines, ignore) ||
            LoadExceptionsFile(QINGTAN_DEFAULT_EXCEPTIONS, made.words, ignore)) {
            std::abort();
        }
        made.withRules = made.words;
        const ByteBuffer rules = ReadWholeFile(QINGTAN_DEFAULT_CLAIM_RULES);
        if (ParseClaimRules(rules, made.withRules.claims) || made.withRules.claims.empty()) {
            std::abort(); // a damaged file would measure something else
        }
        made.normalizer = std::make_unique<VariantNormalizer>(TraditionalToSimplified::Load());
        return made;
    }();
    return loaded;
}

// The titles of the regression sets (the fourth column of each line), joined by "，" into `count` titles of
// `characters` each, the sets read again as often as that takes.
std::vector<WideText> RegressionTitles(std::size_t characters, std::size_t count) {
    std::vector<WideText> titles(1);
    for (std::size_t round = 0; titles.size() <= count; ++round) {
        const char* file = round % 2 == 0 ? QINGTAN_REGRESSION_TITLES : QINGTAN_REGRESSION_CLAIMS;
        std::ifstream in(file);
        if (!in) {
            std::abort();
        }
        for (std::string line; std::getline(in, line);) {
            std::size_t column = 0;
            for (int tab = 0; tab < 3 && column != std::string::npos; ++tab) {
                column = line.find('\t', column == 0 ? 0 : column + 1);
            }
            if (line.starts_with('#') || column == std::string::npos) {
                continue;
            }
            const std::string title = line.substr(column + 1, line.find('\t', column + 1) - column - 1);
            WideText& last = titles.back();
            last += (last.empty() ? u"" : u"，") + GbkCodec::utf8ToWide(title);
            if (last.size() >= characters && titles.size() <= count) {
                last.resize(characters);
                titles.emplace_back();
            }
        }
    }
    titles.resize(count); // without the one left short
    return titles;
}

// Titles made of library words, each also holding claims, words in pinyin and Latin words that spell none, and words
// in characters of the same sound every 100 characters: the most work every kind can have.
std::vector<WideText> PackedTitles(const WordLibrary& library, std::size_t characters) {
    const WideText said = u"一个月瘦了20斤，考不过全额退款，zui好用的Vlog，wen赚 不赔，决对降血鸭，";
    std::vector<WideText> titles;
    for (const AnsiText& title : TitlesFor(library, characters > 1000 ? 4 : 256, characters)) {
        WideText wide = AnsiToWide(title);
        for (std::size_t at = 0; at + said.size() < wide.size(); at += 100) {
            wide.replace(at, said.size(), said);
        }
        titles.push_back(std::move(wide));
    }
    return titles;
}

// Args: the title's characters, whether every kind is on (else words and variants alone), and whether the titles
// are packed (else made of realistic titles).
void BM_CheckEveryKind(benchmark::State& state) {
    const EveryKindSetup& data = setup();
    const auto characters = static_cast<std::size_t>(state.range(0));
    const bool everyKind = state.range(1) != 0;
    const std::vector<WideText> titles = state.range(2) != 0
                                             ? PackedTitles(data.words, characters)
                                             : RegressionTitles(characters, characters > 1000 ? 4 : 256);
    const WordMatcher matcher(everyKind ? data.withRules : data.words, data.normalizer.get(),
                              everyKind ? SoundAlikes::On : SoundAlikes::Off);
    CheckState check;
    std::size_t i = 0;
    for (auto _ : state) {
        RunCheck(check, matcher, titles[i++ % titles.size()], {}, [](const AnsiText&, ColorRef) {});
        benchmark::DoNotOptimize(check.variants.data());
    }
}
BENCHMARK(BM_CheckEveryKind)
    ->ArgsProduct({{100, 10000}, {0, 1}, {0, 1}})
    ->ArgNames({"chars", "everykind", "packed"})
    ->Unit(benchmark::kMicrosecond);

// Args: whether every kind is on. What the window waits for at start and after each change of the own words.
void BM_BuildDefaultMatcher(benchmark::State& state) {
    const EveryKindSetup& data = setup();
    const bool everyKind = state.range(0) != 0;
    for (auto _ : state) {
        const WordMatcher matcher(everyKind ? data.withRules : data.words, data.normalizer.get(),
                                  everyKind ? SoundAlikes::On : SoundAlikes::Off);
        benchmark::DoNotOptimize(&matcher);
    }
}
BENCHMARK(BM_BuildDefaultMatcher)->Arg(0)->Arg(1)->ArgName("everykind")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qingtan::bench
