// Exceptions drop the findings that lie wholly inside a place where one stands in the title, exact findings inside
// exact places, variant findings inside exact or variant places; what only overlaps one stays.
#include "CharacterNumbers.h"
#include "NamedCase.h"
#include "RandomLibrary.h"
#include "TestText.h"
#include "TitleCheck.h"
#include "VariantNormalizer.h"
#include "WordScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace qingtan {
namespace {

using test::operator<<;
using test::gbk;

// One normalizer is built from the loaded traditional-to-simplified data on first use and shared
// by every variant case.
const VariantNormalizer& normalizer() {
    static const VariantNormalizer instance(TraditionalToSimplified::Load());
    return instance;
}

// What a check found, one text per place: "通用:第一@3" for an exact finding at the third character, "~通用:第一@3-5"
// for a variant from the third to the fifth.
std::vector<std::string> findings(const CheckState& state, const WordLibrary& library) {
    // Byte offsets become 1-based character numbers of the GBK title; e.g. in "最近最好" the second 最
    // begins at byte 4, which is character 3.
    const CharacterNumbers numbers(state.currentTitle);
    std::vector<std::string> found;
    const auto name = [&library](Category category, std::size_t entry) {
        return std::string(CategoryNameUtf8(category)) + ":" + test::utf8(library[category][entry]);
    };
    for (const WordOccurrence& o : state.occurrences) {
        found.push_back(name(o.category, o.entry) + "@" + std::to_string(numbers.at(o.byteOffset)));
    }
    for (const VariantFinding& v : state.variants) {
        // A variant is named by its first and last character; e.g. 第一 matched across the space in
        // "第 一 名" spans 1-3.
        const CharacterSpan span = numbers.span(v.begin, v.end);
        found.push_back("~" + name(v.category, v.entry) + "@" + std::to_string(span.first) + "-" +
                        std::to_string(span.last));
    }
    // Sorting makes the comparison independent of the order in which the matcher reports
    // occurrences and variants.
    std::sort(found.begin(), found.end());
    return found;
}

// The finding sets must come from the occurrences that are left, not from all that the words matched.
void expectFindingSetsFollowOccurrences(const CheckState& state, const WordLibrary& library) {
    // FoundEntries regroups the occurrences left after the exceptions into per-category entry
    // indices, and the expected finding sets are rebuilt from these.
    const TitleMatches left = FoundEntries(state.occurrences);
    for (const Category category : kAllCategories) {
        AnsiText expected;
        for (const std::size_t entry : left[IndexOf(category)]) {
            // Entries are joined by " | " in the order FoundEntries gives them, so a category with
            // nothing left expects an empty text.
            expected += (expected.empty() ? "" : " | ") + library[category][entry];
        }
        EXPECT_EQ(test::utf8(state.findingSet(category)), test::utf8(expected)) << CategoryNameUtf8(category);
    }
}

struct ExceptionCase {
    const char* name;
    // Each category is paired with its words, and a repeated word becomes a separate entry with
    // its own index.
    std::vector<std::pair<Category, std::vector<const char*>>> words; // UTF-8
    std::vector<const char*> exceptions;                              // UTF-8
    const char* title;                                                // UTF-8
    std::vector<std::string> found;                                   // as findings() gives them
    bool variants = false;                                            // needs the variant matcher
};

// Builds the GBK library for a case, where an entry's index is its position in its category's
// list, which is how findings() names it.
WordLibrary libraryOf(const ExceptionCase& c) {
    WordLibrary library;
    for (const auto& [category, words] : c.words) {
        for (const char* word : words) {
            library[category].push_back(gbk(word));
        }
    }
    for (const char* exception : c.exceptions) {
        library.exceptions.push_back(gbk(exception));
    }
    return library;
}

class ExceptionCases : public testing::TestWithParam<ExceptionCase> {};

TEST_P(ExceptionCases, FindingsLeftAfterTheExceptions) {
    const ExceptionCase& c = GetParam();
    // Variant cases need OpenCC's data, so without it they are skipped rather than failed.
    if (c.variants && !VariantNormalizer::Available()) {
        GTEST_SKIP() << "built without OpenCC";
    }
    const WordLibrary library = libraryOf(c);
    // Exact-only cases pass no normalizer, so no variants are looked for.
    const WordMatcher matcher(library, c.variants ? &normalizer() : nullptr);
    CheckState state;
    // Every category is checked (the default selection), and status messages are discarded.
    ASSERT_TRUE(RunCheck(state, matcher, GbkCodec::utf8ToWide(c.title), {}, [](const AnsiText&, ColorRef) {}));
    EXPECT_EQ(findings(state, library), c.found);
    expectFindingSetsFollowOccurrences(state, library);
}

constexpr Category kGeneral = Category::General;

// Most cases come in pairs: one where the exception covers the finding and a neighbour where it
// only overlaps or misses it, first for exact matches, then for variant ones.
INSTANTIATE_TEST_SUITE_P(
    ExceptionTable, ExceptionCases,
    testing::Values(
        ExceptionCase{"WordInsideAnException", {{kGeneral, {"最"}}}, {"最近"}, "最近很火", {}},
        ExceptionCase{
            "EveryPlaceOutsideStays", {{kGeneral, {"最", "最好"}}}, {"最近"}, "最近最好", {"通用:最@3", "通用:最好@3"}},
        ExceptionCase{"WordEqualToTheException", {{kGeneral, {"第一"}}}, {"第一"}, "第一", {}},
        ExceptionCase{
            "OnlyOverlappingStays", {{kGeneral, {"第一", "全网第一"}}}, {"第一次"}, "全网第一次", {"通用:全网第一@1"}},
        ExceptionCase{"AcrossTwoExceptionsSideBySideStays",
                      {{Category::Uncivil, {"口交", "路口"}}},
                      {"路口", "交通"},
                      "路口交通",
                      {"不文明用语:口交@2"}},
        ExceptionCase{"EveryCategory",
                      {{Category::Uncivil, {"口交"}}, {kGeneral, {"黄片"}}, {Category::Goods, {"黄片"}}},
                      {"路口交通", "三黄片"},
                      "路口交通三黄片",
                      {}},
        ExceptionCase{"LongerWordOfAnotherCategoryStays",
                      {{kGeneral, {"第一"}}, {Category::Consumption, {"第一次购买"}}},
                      {"第一次"},
                      "第一次购买",
                      {"刺激消费:第一次购买@1"}},
        ExceptionCase{"ExceptionNotInTheTitleChangesNothing", {{kGeneral, {"最"}}}, {"最近"}, "最好", {"通用:最@1"}},
        ExceptionCase{
            "EveryCopyOfADuplicateWord", {{kGeneral, {"最", "最"}}}, {"最近"}, "最近的最", {"通用:最@4", "通用:最@4"}},
        // 中文A is D6 D0 CE C4 41: the exception D0 CE C4 41 stands there from the trail byte of 中 on, which is no
        // place of it; aligned, 文A is.
        ExceptionCase{"ExceptionNeverBeginsInsideACharacter",
                      {{kGeneral, {"文", "A"}}},
                      {"\xE5\xBD\xA2\xE8\x85\x81"}, // 形腁, D0 CE C4 41
                      "中文A",
                      {"通用:A@3", "通用:文@2"}},
        ExceptionCase{"AlignedExceptionCovers", {{kGeneral, {"文", "A"}}}, {"文A"}, "中文A", {}},
        ExceptionCase{"SeparatedExceptionCoversTheVariant", {{kGeneral, {"第一"}}}, {"第一次"}, "第 一 次", {}, true},
        ExceptionCase{"SeparatedOtherPhraseKeepsTheVariant",
                      {{kGeneral, {"第一"}}},
                      {"第一次"},
                      "第 一 名",
                      {"~通用:第一@1-3"},
                      true},
        ExceptionCase{"ExactFindingNeedsAnExactException",
                      {{kGeneral, {"第一"}}},
                      {"第一次"},
                      "全网第一！次日达",
                      {"通用:第一@3"},
                      true},
        ExceptionCase{
            "TraditionalExceptionCoversTheTraditionalVariant", {{kGeneral, {"减肥"}}}, {"减肥餐"}, "減肥餐", {}, true},
        ExceptionCase{
            "TraditionalVariantOutsideStays", {{kGeneral, {"减肥"}}}, {"减肥餐"}, "減肥茶", {"~通用:减肥@1-2"}, true},
        ExceptionCase{"FullWidthException", {{kGeneral, {"TOP"}}}, {"TOPIC"}, "ＴＯＰＩＣ", {}, true},
        ExceptionCase{
            "FullWidthVariantOutsideStays", {{kGeneral, {"TOP"}}}, {"TOPIC"}, "ＴＯＰ１", {"~通用:TOP@1-3"}, true},
        ExceptionCase{"ExactExceptionCoversAVariant", {{kGeneral, {"tmd"}}}, {"TMDB"}, "TMDB", {}, true},
        ExceptionCase{"VariantOverlappingAnExceptionStays",
                      {{kGeneral, {"全网第一"}}},
                      {"第一次"},
                      "全 网 第 一 次",
                      {"~通用:全网第一@1-7"},
                      true}),
    test::CaseName());

// Bytes from a small alphabet: ASCII letters, the "|" and "@" that can be trail bytes, and lead bytes that pair with
// them, so that words and exceptions overlap, nest and stand across characters often.
const std::vector<std::string> kBytes{"a", "b", "|", "@", "\x81", "\xD6", "\xD0", "\xCE"};

// Where `text` stands in `title`, beginning where a character of the title begins: [begin, end) in bytes.
std::vector<std::pair<std::size_t, std::size_t>> alignedPlaces(std::string_view title, std::string_view text) {
    // The plain rule the matcher is held to, found by trying every byte offset in turn.
    std::vector<std::pair<std::size_t, std::size_t>> places;
    // The entry at each byte offset is true where a GBK character begins there; e.g. in "\xD6|a"
    // only offsets 0 and 2 are starts, so "|a" at 1 is no place.
    const std::vector<bool> starts = CharacterStarts(title);
    // An empty text yields no places, and the size test keeps substr inside the title.
    for (std::size_t at = 0; !text.empty() && at + text.size() <= title.size(); ++at) {
        if (starts[at] && title.substr(at, text.size()) == text) {
            places.emplace_back(at, at + text.size());
        }
    }
    return places;
}

TEST(ExceptionMatcher, AgreesWithThePlainRuleOnRandomLibrariesAndTitles) {
    // The fixed seed replays the same 300 libraries and titles on every run.
    std::mt19937 random(20261213);
    for (int round = 0; round < 300; ++round) {
        WordLibrary library = test::RandomLibrary(random, 6, [&](WordList& list) {
            list.push_back(test::RandomText(random, kBytes, 3));
            // About one word in six is repeated, so both copies of a duplicate must be reported.
            if (random() % 6 == 0) {
                list.push_back(list.back());
            }
        });
        // Between one and four exceptions are added to each library.
        for (std::size_t n = 1 + random() % 4; n > 0; --n) {
            library.exceptions.push_back(test::RandomText(random, kBytes, 5));
        }
        const WordMatcher matcher(library);
        MatchScratch scratch;
        for (int t = 0; t < 20; ++t) {
            const std::string title = test::RandomText(random, kBytes, 24);
            // The aligned places of all exceptions are pooled, and a finding inside any one of
            // them is dropped.
            std::vector<std::pair<std::size_t, std::size_t>> exceptionPlaces;
            for (const AnsiText& exception : library.exceptions) {
                const auto places = alignedPlaces(title, exception);
                exceptionPlaces.insert(exceptionPlaces.end(), places.begin(), places.end());
            }
            std::vector<WordOccurrence> expected;
            for (const Category category : kAllCategories) {
                for (std::size_t entry = 0; entry < library[category].size(); ++entry) {
                    for (const auto& [begin, end] : alignedPlaces(title, library[category][entry])) {
                        // Covered means wholly inside a single place, with both ends within it, so
                        // a finding that only overlaps one stays.
                        const bool covered =
                            std::any_of(exceptionPlaces.begin(), exceptionPlaces.end(),
                                        [&](const auto& place) { return place.first <= begin && end <= place.second; });
                        if (!covered) {
                            expected.push_back({category, entry, begin});
                        }
                    }
                }
            }
            // One scratch is reused for all twenty titles of a library, so what it keeps from an
            // earlier title must not change a later result.
            matcher.match(title, scratch);
            // The per-category entries are compared first, then the individual occurrences.
            ASSERT_EQ(scratch.found(), FoundEntries(expected)) << "title " << test::hex(title);
            std::vector<WordOccurrence> found = scratch.occurrences();
            // Ordering by offset, category and entry lets the two lists compare as multisets, with
            // duplicate entries kept apart.
            const auto order = [](const WordOccurrence& a, const WordOccurrence& b) {
                return std::tie(a.byteOffset, a.category, a.entry) < std::tie(b.byteOffset, b.category, b.entry);
            };
            std::sort(found.begin(), found.end(), order);
            std::sort(expected.begin(), expected.end(), order);
            // The title is printed in hex because random bytes are seldom readable text.
            ASSERT_EQ(found, expected) << "title " << test::hex(title);
        }
    }
}

} // namespace
} // namespace qingtan
