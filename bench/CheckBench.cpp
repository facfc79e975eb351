// Title check speed: the automaton against the per-word scan of the same data, with and without variants, the
// matcher build, and library loading.
#include "DuplicateWords.h"
#include "FileHelpers.h"
#include "SyntheticLibrary.h"
#include "TextUtilities.h"
#include "TitleCheck.h"
#include "TitleTable.h"
#include "WordMatcher.h"
#include "WordScan.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace qingtan::bench {
namespace {

const ShowStatusFn kIgnoreStatus = [](const AnsiText&, ColorRef) {};

const VariantNormalizer& normalizer() {
    static const VariantNormalizer instance(TraditionalToSimplified::Load());
    return instance;
}

// The synthetic titles hold no separator, so the variant matcher finds little to look at near changed places; real
// titles do. Here every seventh character becomes a full-width comma or two blanks.
std::vector<AnsiText> punctuated(std::vector<AnsiText> titles) {
    for (AnsiText& title : titles) {
        for (std::size_t pos = 12, n = 0; pos + 1 < title.size(); pos += 14, ++n) {
            title.replace(pos, 2, n % 2 == 0 ? "\xA3\xAC" : "  ");
        }
    }
    return titles;
}

std::vector<WideText> wideTitles(const std::vector<AnsiText>& titles) {
    std::vector<WideText> wide;
    for (const AnsiText& title : titles) {
        wide.push_back(AnsiToWide(title));
    }
    return wide;
}

// One whole check as the window runs it: conversion of the title, matching of all seven categories, finding sets,
// and the variants when asked for.
void checkTitle(benchmark::State& state, bool variants, bool withSeparators) {
    const WordLibrary& library = CachedLibrary(static_cast<std::size_t>(state.range(1)));
    const WordMatcher matcher(library, variants ? &normalizer() : nullptr);
    auto gbkTitles = TitlesFor(library, kTitleCount, static_cast<std::size_t>(state.range(0)));
    const auto titles = wideTitles(withSeparators ? punctuated(std::move(gbkTitles)) : gbkTitles);
    CheckState check;
    std::size_t i = 0;
    for (auto _ : state) {
        RunCheck(check, matcher, titles[i++ % titles.size()], CategorySelection{}, kIgnoreStatus);
        benchmark::DoNotOptimize(check.findingSets);
    }
}
void BM_CheckTitle(benchmark::State& state) {
    checkTitle(state, false, false);
}
void BM_CheckTitleWithVariants(benchmark::State& state) {
    checkTitle(state, true, false);
}
void BM_CheckPunctuatedTitle(benchmark::State& state) {
    checkTitle(state, false, true);
}
void BM_CheckPunctuatedTitleWithVariants(benchmark::State& state) {
    checkTitle(state, true, true);
}
BENCHMARK(BM_CheckTitle)->Apply(TitleTable);
BENCHMARK(BM_CheckTitleWithVariants)->Apply(TitleTable);
BENCHMARK(BM_CheckPunctuatedTitle)->Apply(TitleTable);
BENCHMARK(BM_CheckPunctuatedTitleWithVariants)->Apply(TitleTable);

// Words with signs of their own, as 100% and TOP.1 in the default library: every tenth word of the library ends in
// "%", and the titles hold the words without it, so that the variant matcher meets the signed words' normal forms
// everywhere and must look for their signs.
void BM_CheckTitleWithVariantsOfSignedWords(benchmark::State& state) {
    const WordLibrary& plain = CachedLibrary(static_cast<std::size_t>(state.range(1)));
    WordLibrary library = plain;
    for (WordList& words : library.lists) {
        for (std::size_t i = 0; i < words.size(); i += 10) {
            words[i] += '%';
        }
    }
    const WordMatcher matcher(library, &normalizer());
    const auto titles = wideTitles(TitlesFor(plain, kTitleCount, static_cast<std::size_t>(state.range(0))));
    CheckState check;
    std::size_t i = 0;
    std::size_t variants = 0;
    for (auto _ : state) {
        RunCheck(check, matcher, titles[i++ % titles.size()], CategorySelection{}, kIgnoreStatus);
        variants += check.variants.size();
    }
    state.counters["variants"] = benchmark::Counter(static_cast<double>(variants), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CheckTitleWithVariantsOfSignedWords)->Apply(TitleTable);

// The matcher alone on GBK titles, with a scratch reused from title to title: what a batch or a peer does.
void BM_MatchTitle(benchmark::State& state) {
    const WordLibrary& library = CachedLibrary(static_cast<std::size_t>(state.range(1)));
    const WordMatcher matcher(library);
    const auto titles = TitlesFor(library, kTitleCount, static_cast<std::size_t>(state.range(0)));
    MatchScratch scratch;
    std::size_t i = 0;
    for (auto _ : state) {
        matcher.match(titles[i++ % titles.size()], scratch);
        benchmark::DoNotOptimize(scratch.found());
    }
}
BENCHMARK(BM_MatchTitle)->Apply(TitleTable);

// The same with the variant matcher after the exact one, on the titles as the title box holds them.
void BM_MatchTitleWithVariants(benchmark::State& state) {
    const WordLibrary& library = CachedLibrary(static_cast<std::size_t>(state.range(1)));
    const WordMatcher matcher(library, &normalizer());
    const auto titles = TitlesFor(library, kTitleCount, static_cast<std::size_t>(state.range(0)));
    const auto wide = wideTitles(titles);
    MatchScratch scratch;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t t = i++ % titles.size();
        matcher.match(titles[t], scratch);
        matcher.findVariants(wide[t], titles[t], scratch);
        benchmark::DoNotOptimize(scratch.variants());
    }
}
BENCHMARK(BM_MatchTitleWithVariants)->Apply(TitleTable);

// The baseline: one substring search per word of every category.
void BM_CheckTitleScanBaseline(benchmark::State& state) {
    const WordLibrary& library = CachedLibrary(static_cast<std::size_t>(state.range(1)));
    const auto titles = TitlesFor(library, kTitleCount, static_cast<std::size_t>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const AnsiText& title = titles[i++ % titles.size()];
        for (const WordList& words : library.lists) {
            benchmark::DoNotOptimize(ScanWordList(words, title));
        }
    }
}
BENCHMARK(BM_CheckTitleScanBaseline)->Apply(TitleTable);

// Batch work: 10,000 titles of 60 characters against 100,000 words; items per second is titles per second.
void BM_Batch(benchmark::State& state) {
    const WordLibrary& library = CachedLibrary(100000);
    const WordMatcher matcher(library);
    const auto titles = TitlesFor(library, 10000, 60);
    MatchScratch scratch;
    for (auto _ : state) {
        for (const AnsiText& title : titles) {
            matcher.match(title, scratch);
            benchmark::DoNotOptimize(scratch.found());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(titles.size()));
}
BENCHMARK(BM_Batch)->Unit(benchmark::kMillisecond);

void BM_BatchScanBaseline(benchmark::State& state) {
    const WordLibrary& library = CachedLibrary(100000);
    const auto titles = TitlesFor(library, 10000, 60);
    for (auto _ : state) {
        for (const AnsiText& title : titles) {
            for (const WordList& words : library.lists) {
                benchmark::DoNotOptimize(ScanWordList(words, title));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(titles.size()));
}
BENCHMARK(BM_BatchScanBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BuildMatcher(benchmark::State& state) {
    const WordLibrary& library = CachedLibrary(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const WordMatcher matcher(library);
        benchmark::DoNotOptimize(&matcher);
    }
}
BENCHMARK(BM_BuildMatcher)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BuildMatcherWithVariants(benchmark::State& state) {
    const WordLibrary& library = CachedLibrary(static_cast<std::size_t>(state.range(0)));
    normalizer();
    for (auto _ : state) {
        const WordMatcher matcher(library, &normalizer());
        benchmark::DoNotOptimize(&matcher);
    }
}
BENCHMARK(BM_BuildMatcherWithVariants)->Arg(100000)->Unit(benchmark::kMillisecond);

// What a program pays once to be able to find variants: OpenCC's dictionaries and the character table.
void BM_LoadNormalizer(benchmark::State& state) {
    for (auto _ : state) {
        const VariantNormalizer loaded(TraditionalToSimplified::Load());
        benchmark::DoNotOptimize(&loaded);
    }
}
BENCHMARK(BM_LoadNormalizer)->Unit(benchmark::kMillisecond);

// Loading a library file of 1 MB from disk into the seven word lists.
void BM_LoadLibrary(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qingtan-bench-load";
    std::filesystem::create_directories(dir);
    WriteWholeFile(dir / kLibraryFileName, SyntheticData().libraryFile(static_cast<std::size_t>(state.range(0))));
    WordLibrary library;
    TextArray lines;
    for (auto _ : state) {
        if (!LoadWordLibrary(dir, library, lines, kIgnoreStatus)) {
            state.SkipWithError("library did not load");
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadLibrary)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// What the window pays once at start to count the words a category lists twice.
void BM_FindDuplicateWords(benchmark::State& state) {
    const WordLibrary& library = CachedLibrary(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindDuplicateWords(library));
    }
}
BENCHMARK(BM_FindDuplicateWords)->Arg(100000)->Unit(benchmark::kMillisecond);

// The normaliser's tables of every BMP character, built once per window or command: their classes and the
// compatibility forms they fold to, without OpenCC's dictionaries.
void BM_BuildVariantNormalizer(benchmark::State& state) {
    for (auto _ : state) {
        const VariantNormalizer built;
        benchmark::DoNotOptimize(&built);
    }
}
BENCHMARK(BM_BuildVariantNormalizer)->Unit(benchmark::kMillisecond);

// The same with OpenCC's dictionaries loaded, as the window and the command build it.
void BM_BuildVariantNormalizerWithConverter(benchmark::State& state) {
    for (auto _ : state) {
        const VariantNormalizer built(TraditionalToSimplified::Load());
        benchmark::DoNotOptimize(&built);
    }
}
BENCHMARK(BM_BuildVariantNormalizerWithConverter)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qingtan::bench

BENCHMARK_MAIN();
