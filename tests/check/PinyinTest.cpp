/*
 * Checks that a WordMatcher built with SoundAlikes::On reports library words spelled partly or
 * wholly in pinyin as Pinyin findings. It also checks that turning this on leaves the Form
 * findings as they are, and that a matcher without it reports no pinyin at all. Each table case
 * builds the same small library and turns its UTF-8 title into UTF-16 and then GBK. It runs match
 * and then findVariants on one MatchScratch, and compares the findings of one kind as a word and a
 * character span. A second test checks that exception entries drop pinyin findings lying inside
 * the places where the exception stands.
 */
#include "CharacterNumbers.h"
#include "GbkCodec.h"
#include "LoadedNormalizer.h"
#include "NamedCase.h"
#include "TestText.h"
#include "WordMatcher.h"

#include <gtest/gtest.h>

// Library words written with some of their characters in pinyin, alike on every system.
namespace qingtan {
namespace {

using test::operator<<;
using test::gbk;

// One finding as the table writes it. Vectors of these are compared element by element, so the
// order in which the matcher reports findings is part of each expectation.
struct Found {
    std::string word; // UTF-8
    // Character positions counted from 1, with both ends included, as the table reads: in "今天zui好"
    // the z is character 3 and 好 is character 6, giving {3, 6}.
    CharacterSpan span;

    bool operator==(const Found&) const = default;
};

// Lets gtest print a mismatch as "word at first-last".
std::ostream& operator<<(std::ostream& out, const Found& found) {
    return out << found.word << " at " << found.span.first << "-" << found.span.last;
}

struct PinyinCase {
    const char* name;
    const char* title; // UTF-8
    // Expected Pinyin findings in the order the matcher reports them; an empty list means the
    // title must yield none.
    std::vector<Found> found;
};

class PinyinCases : public testing::TestWithParam<PinyinCase> {
protected:
    // Every word goes into General, and 抗癌 also stands alone in Deception. A single pinyin
    // spelling such as "kang癌" therefore yields two findings, one per category.
    static WordLibrary Library() {
        WordLibrary library;
        for (const char* word : {"最好", "第一", "稳赚", "减肥", "抗癌", "绿色", "全网第一", "知道", "哈哈", "赚",
                                 "第1名", "妈的", "一二三四五六七八九十百千万"}) {
            library[Category::General].push_back(gbk(word));
        }
        library[Category::Deception] = {gbk("抗癌")};
        return library;
    }

    // The findings of `kind` in `title`.
    static std::vector<Found> find(const WordMatcher& matcher, std::u16string_view title, VariantKind kind) {
        // Exact matching reads the GBK title and variant search reads the wide one too. Both calls
        // share one scratch, with match first, as in every test here.
        const AnsiText gbkTitle = GbkCodec::fromWide(title);
        MatchScratch scratch;
        matcher.match(gbkTitle, scratch);
        matcher.findVariants(title, gbkTitle, scratch);
        std::vector<Found> found;
        for (const VariantFinding& v : scratch.variants()) {
            if (v.kind == kind) {
                // The entry index is looked up in the matcher's own library and decoded to UTF-8.
                // The GBK byte offsets begin and end are turned into character positions of the
                // GBK title.
                found.push_back({GbkCodec::toUtf8(matcher.library()[v.category][v.entry]),
                                 CharacterNumbers(gbkTitle).span(v.begin, v.end)});
            }
        }
        return found;
    }
};

TEST_P(PinyinCases, FindsTheWordsWrittenInPinyinAndChangesNothingElse) {
    const PinyinCase& c = GetParam();
    // The TraditionalAround cases need the traditional-to-simplified data, so the test stops here
    // instead of failing case by case.
    ASSERT_TRUE(normalizer().convertsTraditional()) << "OpenCC's t2s.json did not load";
    const WordLibrary library = Library();
    const std::u16string title = GbkCodec::utf8ToWide(c.title);
    const WordMatcher on(library, &normalizer(), SoundAlikes::On);
    const WordMatcher off(library, &normalizer());
    EXPECT_EQ(find(on, title, VariantKind::Pinyin), c.found);
    // Sound-alikes may only add Pinyin findings; every Form finding must be the same with and
    // without them.
    EXPECT_EQ(find(on, title, VariantKind::Form), find(off, title, VariantKind::Form));
    // The matcher built without SoundAlikes::On must report no pinyin for any title.
    EXPECT_TRUE(find(off, title, VariantKind::Pinyin).empty());
}

// An exception covers a pinyin finding inside where it stands, exactly, as another form or in pinyin itself.
TEST(PinyinExceptions, DropTheFindingsInsideTheirPlaces) {
    WordLibrary library;
    library[Category::General] = {gbk("第一")};
    library.exceptions = {gbk("第一次")};
    const WordMatcher matcher(library, &normalizer(), SoundAlikes::On);
    // Each title is paired with the number of Pinyin findings expected. "di一名" keeps its one
    // finding because no exception stands there. "di一，次" loses it, since the exception matches
    // across one separator. "di一，，，，次" keeps it, because four separators break the exception's
    // variant.
    const std::pair<const char*, std::size_t> cases[] = {
        {"di一次", 0},   {"di一 次", 0},  {"diyici", 0},         {"di一名", 1},
        {"第di一次", 0}, {"di一，次", 0}, {"di一，，，，次", 1},
    };
    for (const auto& [title, pinyin] : cases) {
        const std::u16string wide = GbkCodec::utf8ToWide(title);
        const AnsiText gbkTitle = GbkCodec::fromWide(wide);
        MatchScratch scratch;
        matcher.match(gbkTitle, scratch);
        matcher.findVariants(wide, gbkTitle, scratch);
        EXPECT_EQ(static_cast<std::size_t>(
                      std::count_if(scratch.variants().begin(), scratch.variants().end(),
                                    [](const VariantFinding& v) { return v.kind == VariantKind::Pinyin; })),
                  pinyin)
            << title;
    }
}

// 抗癌 stands in two categories: one finding each.
INSTANTIATE_TEST_SUITE_P(
    PinyinTable, PinyinCases,
    testing::Values(
        PinyinCase{"FirstCharacter", "今天zui好", {{"最好", {3, 6}}}},
        PinyinCase{"UpperCase", "ZUI好", {{"最好", {1, 4}}}}, PinyinCase{"MixedCase", "Zui好", {{"最好", {1, 4}}}},
        PinyinCase{"FullWidth", "ＺＵＩ好", {{"最好", {1, 4}}}}, PinyinCase{"Di", "销量di一", {{"第一", {3, 5}}}},
        PinyinCase{"Wen", "wen赚", {{"稳赚", {1, 4}}}}, PinyinCase{"LastCharacter", "减fei茶", {{"减肥", {1, 4}}}},
        PinyinCase{"EveryCategoryOfTheWord", "kang癌", {{"抗癌", {1, 5}}, {"抗癌", {1, 5}}}},
        PinyinCase{"MiddleCharacter", "全wang第一", {{"全网第一", {1, 7}}}},
        PinyinCase{"WholeWordOfTwoSyllables", "diyi", {{"第一", {1, 4}}}},
        PinyinCase{"WholeWordAmongChinese", "这个zuihao了", {{"最好", {3, 8}}}},
        PinyinCase{"WholeWordAmongLatinWords", "Made in China", {}},
        PinyinCase{"WholeWordBesideALatinWord", "diyi OK", {}},
        PinyinCase{"WholeWordBesideChinese", "made！好物", {{"妈的", {1, 4}}}},
        PinyinCase{
            "RunOfTwelveCharacters", "一ersansiwuliuqibajiushibaiqianwan", {{"一二三四五六七八九十百千万", {1, 33}}}},
        PinyinCase{"RunOfThirteenCharacters", "yiersansiwuliuqibajiushibaiqianwan", {}},
        PinyinCase{"WholeWordOfOneSyllable", "zhuan钱", {}}, PinyinCase{"RunLongerThanTheSyllables", "zuii好", {}},
        PinyinCase{"RunShorterThanTheSyllables", "zu好", {}}, PinyinCase{"RunSpellsMoreThanTheWord", "zuihaode", {}},
        PinyinCase{"SyllableInsideALongerRun", "zhihu道", {}},
        PinyinCase{"SyllableInsideAnEnglishWord", "Kangaroo癌", {}},
        PinyinCase{"LetterOfAnotherAlphabetTouchesTheRun", "减feiß", {}},
        PinyinCase{"SyllableOnItsOwn", "zhi道", {{"知道", {1, 4}}}},
        PinyinCase{"BlankBetween", "zui 好", {{"最好", {1, 5}}}},
        PinyinCase{"ThreeSeparatorsBetween", "减 - fei", {{"减肥", {1, 7}}}},
        PinyinCase{"FourSeparatorsBreak", "减 -- fei", {}}, PinyinCase{"RunPartedByABlank", "z ui好", {}},
        PinyinCase{"RunPartedAndWholeWord", "di yi", {}}, PinyinCase{"TraditionalAround", "wen賺", {{"稳赚", {1, 4}}}},
        PinyinCase{"TraditionalAroundMiddle", "全wang第壹", {}}, PinyinCase{"UForV", "lu色", {{"绿色", {1, 3}}}},
        PinyinCase{"V", "lv色", {{"绿色", {1, 3}}}}, PinyinCase{"VIsNoU", "zvi好", {}},
        PinyinCase{"TwoRunsAreTwoFindingsAtMost", "quan网di一", {{"第一", {6, 8}}}},
        PinyinCase{"SpanAfterWideAndNarrowCharacters", "ok！😀zui好", {{"最好", {5, 8}}}},
        PinyinCase{"SpanAfterFullWidthLetters", "ＡＢ、di一", {{"第一", {4, 6}}}},
        PinyinCase{"WordWithADigitTakesNoPart", "di1名", {}}, PinyinCase{"WhereTheWordStandsExactly", "哈哈ha", {}},
        PinyinCase{"WhereTheWordStandsAsAnotherForm", "哈 哈ha", {}},
        PinyinCase{"BesideTheWordElsewhere", "哈哈，ha哈", {{"哈哈", {4, 6}}}}),
    test::CaseName());

} // namespace
} // namespace qingtan
