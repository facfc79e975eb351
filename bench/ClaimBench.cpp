// What the default claim rules cost a check: the default library and exceptions with words and variants, with and
// without the rules, on the same titles in the same run; titles of 100 characters and one of 10,000.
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

struct ClaimSetup {
    WordLibrary library;
    ClaimRules rules;
    std::unique_ptr<VariantNormalizer> normalizer;
};

const ClaimSetup& setup() {
    static const ClaimSetup loaded = [] {
        ClaimSetup made;
        TextArray lines;
        const auto ignore = [](const AnsiText&, ColorRef) {};
        if (!LoadWordLibraryFile(QINGTAN_DEFAULT_LIBRARY, made.library, lines, ignore) ||
            LoadExceptionsFile(QINGTAN_DEFAULT_EXCEPTIONS, made.library, ignore)) {
            std::abort();
        }
        const ByteBuffer bytes = ReadWholeFile(QINGTAN_DEFAULT_CLAIM_RULES);
        if (ParseClaimRules(std::string_view(bytes.data(), bytes.size()), made.rules) || made.rules.empty()) {
            std::abort(); // a damaged file would measure something else
        }
        made.normalizer = std::make_unique<VariantNormalizer>(TraditionalToSimplified::Load());
        return made;
    }();
    return loaded;
}

// Titles of `characters` characters from the default library's words, each also holding claims and numbers, so that
// the rules have places to join.
std::vector<WideText> claimTitles(const WordLibrary& library, std::size_t characters) {
    std::vector<WideText> titles;
    const WideText claimsSaid = u"一个月瘦了20斤，3天治好咳嗽，考不过全额退款，";
    for (const AnsiText& title : TitlesFor(library, characters > 1000 ? 4 : 256, characters)) {
        WideText wide = AnsiToWide(title);
        for (std::size_t at = 0; at + 60 < wide.size(); at += 100) {
            wide.replace(at, claimsSaid.size(), claimsSaid);
        }
        titles.push_back(std::move(wide));
    }
    return titles;
}

// Args: the title's characters, and whether the claim rules run too.
void BM_CheckWithClaimRules(benchmark::State& state) {
    const ClaimSetup& data = setup();
    const auto characters = static_cast<std::size_t>(state.range(0));
    const bool withRules = state.range(1) != 0;
    const std::vector<WideText> titles = claimTitles(data.library, characters);
    WordLibrary library = data.library;
    if (withRules) {
        library.claims = data.rules;
    }
    const WordMatcher matcher(library, data.normalizer.get());
    CheckState check;
    std::size_t i = 0;
    for (auto _ : state) {
        RunCheck(check, matcher, titles[i++ % titles.size()], {}, [](const AnsiText&, ColorRef) {});
        benchmark::DoNotOptimize(check.claims.data());
    }
}
BENCHMARK(BM_CheckWithClaimRules)
    ->ArgsProduct({{100, 10000}, {0, 1}})
    ->ArgNames({"chars", "rules"})
    ->Unit(benchmark::kMicrosecond);

// The claim search alone, on the same titles: what the rules add to a check.
void BM_ClaimSearch(benchmark::State& state) {
    const ClaimSetup& data = setup();
    std::vector<AnsiText> titles;
    for (const WideText& title : claimTitles(data.library, static_cast<std::size_t>(state.range(0)))) {
        titles.push_back(WideToOemText(title));
    }
    WordLibrary library = data.library;
    library.claims = data.rules;
    const WordMatcher matcher(library);
    MatchScratch scratch;
    std::size_t i = 0;
    for (auto _ : state) {
        matcher.findClaims(titles[i++ % titles.size()], scratch);
        benchmark::DoNotOptimize(scratch.claims().data());
    }
}
BENCHMARK(BM_ClaimSearch)->Arg(100)->Arg(10000)->ArgName("chars")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qingtan::bench
