// What sound-alikes cost a check: the default library and exceptions with words and variants, with and without
// sound-alikes, on the same titles in the same run; titles of 100 characters and one of 10,000.
#include "FileHelpers.h"
#include "LibraryAdditions.h"
#include "SyntheticLibrary.h"
#include "TextUtilities.h"
#include "TitleCheck.h"
#include "WordMatcher.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace qingtan::bench {
namespace {

struct SoundAlikeSetup {
    WordLibrary library;
    std::unique_ptr<VariantNormalizer> normalizer;
};

const SoundAlikeSetup& setup() {
    static const SoundAlikeSetup loaded = [] {
        SoundAlikeSetup made;
        TextArray lines;
        const auto ignore = [](const AnsiText&, ColorRef) {};
        if (!LoadWordLibraryFile(QINGTAN_DEFAULT_LIBRARY, made.library, lines, ignore) ||
            LoadExceptionsFile(QINGTAN_DEFAULT_EXCEPTIONS, made.library, ignore)) {
            std::abort();
        }
        made.normalizer = std::make_unique<VariantNormalizer>(TraditionalToSimplified::Load());
        return made;
    }();
    return loaded;
}

// Args: the title's characters, whether sound-alikes are on, and whether the titles hold Latin letters (without
// them, pinyin should cost nothing).
void BM_CheckWithSoundAlikes(benchmark::State& state) {
    const SoundAlikeSetup& data = setup();
    const auto characters = static_cast<std::size_t>(state.range(0));
    const SoundAlikes soundAlikes = state.range(1) != 0 ? SoundAlikes::On : SoundAlikes::Off;
    const bool latin = state.range(2) != 0;
    std::vector<WideText> titles;
    // Each title also holds words in pinyin and Latin words that spell none, so that the runs have words to find, and
    // words in characters of the same sound.
    const WideText latinSaid = u"zui好用的Vlog，wen赚 不赔，ok吧 di一名，";
    const WideText homophones = u"决对降血鸭，";
    for (const AnsiText& title : TitlesFor(data.library, characters > 1000 ? 4 : 256, characters)) {
        WideText wide = AnsiToWide(title);
        if (!latin) { // the library's own Latin words (TMD, nmsl) go too
            std::erase_if(wide, [](char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; });
        }
        for (std::size_t at = 0; at + 60 < wide.size(); at += 100) {
            const WideText said = latin ? latinSaid + homophones : homophones;
            wide.replace(at, said.size(), said);
        }
        titles.push_back(std::move(wide));
    }
    const WordMatcher matcher(data.library, data.normalizer.get(), soundAlikes);
    CheckState check;
    std::size_t i = 0;
    for (auto _ : state) {
        RunCheck(check, matcher, titles[i++ % titles.size()], {}, [](const AnsiText&, ColorRef) {});
        benchmark::DoNotOptimize(check.variants.data());
    }
}
BENCHMARK(BM_CheckWithSoundAlikes)
    ->ArgsProduct({{100, 10000}, {0, 1}, {0, 1}})
    ->ArgNames({"chars", "soundalikes", "latin"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qingtan::bench
