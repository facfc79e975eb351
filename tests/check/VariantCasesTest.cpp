/*
 * Table-driven checks that a WordMatcher given the normalizer finds variant forms of a single
 * library word. These forms are case, width, separators, traditional characters, compatibility
 * characters and the word's own signs. Spans are reported as character positions. Each title is
 * also checked by a matcher without the normalizer, and after ComposeReport both must hold the
 * same finding sets, report and occurrences, so variants add only to the variants list. Where
 * QINGTAN_VARIANT_REFERENCE is defined, the variants found must equal those of test::ScanVariants.
 */
#include "CharacterNumbers.h"
#include "CheckReport.h"
#include "LoadedNormalizer.h"
#include "NamedCase.h"
#include "TestText.h"
#include "TitleCheck.h"
#include "WordLibrary.h"
#ifdef QINGTAN_VARIANT_REFERENCE
#include "VariantScan.h"
#endif

#include <gtest/gtest.h>

// The variant forms, alike on every system; where the reference runs (Linux), it must find the same.
namespace qingtan {
namespace {

using test::operator<<;

using test::gbk;

// One row of the table: a single word, a title, and the spans where variants of that word are
// expected.
struct VariantCase {
    const char* name;
    const char* word;  // UTF-8, stands in 通用
    const char* title; // UTF-8
    // Spans in the order the findings are reported, as 1-based inclusive character positions. An
    // empty list means the title holds no variant, for example when it holds only the exact word.
    std::vector<CharacterSpan> spans;
};

// The fixture holds no state; each run builds its own library and check states from the row.
class VariantCases : public testing::TestWithParam<VariantCase> {};

TEST_P(VariantCases, SpansOfTheWordAndNothingElseChanged) {
    const VariantCase& c = GetParam();
    // Traditional rows such as 銷量第一 depend on the converter, so the run stops at once if it did
    // not load.
    ASSERT_TRUE(normalizer().convertsTraditional()) << "OpenCC's t2s.json did not load";
    WordLibrary library;
    library[Category::General] = {gbk(c.word)};
    library[Category::Goods] = {gbk("好物")};
    const std::u16string title = GbkCodec::utf8ToWide(c.title);
    // Discards whatever RunCheck and ComposeReport pass to their callback.
    const auto ignore = [](const AnsiText&, ColorRef) {};

    CheckState withVariants;
    ASSERT_TRUE(RunCheck(withVariants, WordMatcher(library, &normalizer()), title, {}, ignore));
    std::vector<CharacterSpan> spans;
    for (const VariantFinding& v : withVariants.variants) {
        EXPECT_EQ(v.category, Category::General);
        EXPECT_EQ(v.entry, 0u);
        // GBK byte offsets become character positions; for "你TMD的" the span of TMD is {2, 4}.
        spans.push_back(CharacterNumbers(withVariants.currentTitle).span(v.begin, v.end));
    }
    EXPECT_EQ(spans, c.spans);

    CheckState exactOnly;
    // Built without the normalizer, the matcher finds exact words only, giving the baseline for
    // the comparisons below.
    ASSERT_TRUE(RunCheck(exactOnly, WordMatcher(library), title, {}, ignore));
    ComposeReport(withVariants, kAllTicked, ignore);
    ComposeReport(exactOnly, kAllTicked, ignore);
    // Report state must match field by field once both reports are composed with kAllTicked. This
    // means variants leave the finding sets, report text and occurrences untouched.
    EXPECT_EQ(withVariants.findingSets, exactOnly.findingSets);
    EXPECT_EQ(withVariants.checkReport, exactOnly.checkReport);
    EXPECT_EQ(withVariants.occurrences, exactOnly.occurrences);
    // With no normalizer, no title in the table may produce a variant.
    EXPECT_TRUE(exactOnly.variants.empty());

#ifdef QINGTAN_VARIANT_REFERENCE
    // The reference scan over the same library and wide title must list the same findings in the
    // same order.
    EXPECT_EQ(withVariants.variants, test::ScanVariants(library, title, true)) << "the reference disagrees";
#endif
}

// 😀, U+200B, U+200D, 🏻 and 🇨🇳 have no place in code page 936: each is one "?" and one character position.
INSTANTIATE_TEST_SUITE_P(
    VariantTable, VariantCases,
    testing::Values(
        VariantCase{"LatinCase", "tmd", "你TMD的", {{2, 4}}},
        VariantCase{"LatinCaseOfTheLibraryWord", "TOP1", "top1好物", {{1, 4}}},
        VariantCase{"FullWidthAscii", "TOP1", "全网ＴＯＰ１", {{3, 6}}},
        VariantCase{"FullWidthPunctuationIsASeparator", "no.1", "ｎｏ．１", {{1, 4}}},
        VariantCase{"IdeographicSpace", "第一", "第　一", {{1, 3}}},
        VariantCase{"Blank", "第一", "销量第 一", {{3, 5}}}, VariantCase{"Symbol", "最好", "最*好", {{1, 3}}},
        VariantCase{"SeparatorBetweenEveryCharacter", "全网第一", "全-网-第-一！", {{1, 7}}},
        VariantCase{"ThreeSeparators", "第一", "第*-*一", {{1, 5}}},
        VariantCase{"FourSeparatorsBreak", "第一", "第*-*-一", {}}, VariantCase{"Emoji", "第一", "第😀一", {{1, 3}}},
        VariantCase{"EmojiWithSkinToneIsOneSeparator", "第一", "第👍🏻一", {{1, 4}}},
        VariantCase{"JoinedEmojiIsOneSeparator", "第一", "第👨‍👩‍👧😀😀一", {{1, 9}}},
        VariantCase{"FlagIsOneSeparator", "第一", "第🇨🇳😀😀一", {{1, 6}}},
        VariantCase{"FourEmojiBreak", "第一", "第😀😀😀😀一", {}},
        VariantCase{"ZeroWidthSpace", "第一", "第\u200b一", {{1, 3}}},
        VariantCase{"LetterIsNoSeparator", "第一", "第a一", {}},
        VariantCase{"FullWidthLetterIsNoSeparator", "第一", "第ａ一", {}},
        VariantCase{"DigitIsNoSeparator", "第一", "第1一", {}},
        VariantCase{"CjkCharacterIsNoSeparator", "第一", "第的一", {}},
        VariantCase{"Traditional", "销量第一", "銷量第一的好物", {{1, 4}}},
        VariantCase{"TraditionalPhrase", "了解", "瞭解一下", {{1, 2}}},
        VariantCase{"PhraseKeepsItsCharacter", "干", "乾隆", {}},
        VariantCase{"TraditionalWithSeparators", "全网第一", "全 網 第 一", {{1, 7}}},
        VariantCase{"AllAtOnce", "no.1销量", "ＮＯ．１ 銷-量", {{1, 8}}},
        VariantCase{"SeparatorsAroundTheWordStayOutside", "第一", "**第 一**", {{3, 5}}},
        VariantCase{"ExactWordIsNoVariant", "第一", "第一", {}},
        VariantCase{"ExactAndVariantInOneTitle", "tmd", "tmd TMD", {{5, 7}}},
        VariantCase{"ExactWordWithItsOwnSeparator", "no.1", "no.1", {}},
        VariantCase{"WordOfSeparatorsHasNoVariant", "!!", "！！", {}},
        VariantCase{"OwnSignMissingAfterTheWord", "100%", "倒计时100天", {}},
        VariantCase{"OwnSignMissingBetweenCharacters", "TOP.1", "TOP1", {}},
        VariantCase{"OwnSignMissingBeforeTheWord", "#第一", "第一名", {}},
        VariantCase{"OwnSignFullWidth", "100%", "１００％", {{1, 4}}},
        VariantCase{"OwnSignAfterABlank", "100%", "100 %有效", {{1, 5}}},
        VariantCase{"OwnSignBeforeTheWord", "#第一", "＃ 第一", {{1, 4}}},
        VariantCase{"OwnSignAmongSeparators", "TOP.1", "top-．1", {{1, 6}}},
        VariantCase{"OwnSignsInTheirOrder", "a%.b", "a.%b", {}},
        VariantCase{"OwnSignsInTheirOrderWithOthers", "a%.b", "a%-.b", {{1, 5}}},
        VariantCase{"OwnSignWithinThreeSeparatorsAfter", "100%", "100*-%*", {{1, 6}}},
        VariantCase{"OwnSignFourSeparatorsAfter", "100%", "100*-*%", {}},
        VariantCase{"OwnSignFourSeparatorsBefore", "#第一", "#*-*第一", {}},
        VariantCase{"OwnSignNearestTheWord", "100%", "100 %%", {{1, 5}}},
        VariantCase{"OwnSignOfAnotherKindIsNoVariant", "100%", "100‰", {}},
        VariantCase{"OwnBlankMayGo", "第 一", "第一名", {{1, 2}}},
        VariantCase{"CircledDigit", "TOP1", "全网TOP①", {{3, 6}}},
        VariantCase{"CircledDigitFullWidthLetters", "TOP1", "ＴＯＰ①好物", {{1, 4}}},
        VariantCase{"ParenthesisedDigit", "TOP1", "TOP⑴", {{1, 4}}}, VariantCase{"DigitFullStop", "no.1", "no⒈", {}},
        VariantCase{"CircledLetter", "ab", "Ⓐⓑ", {{1, 2}}}, VariantCase{"Superscript", "m2", "100m²", {{4, 5}}},
        VariantCase{"Subscript", "CO2", "CO₂", {{1, 3}}}, VariantCase{"MathematicalBold", "TOP", "𝐓𝐎𝐏", {{1, 3}}},
        VariantCase{"Ligature", "first", "ﬁrst", {{1, 4}}}, VariantCase{"CircledIdeograph", "第一", "第㊀名", {{1, 2}}},
        VariantCase{"CircledIdeographInSimplifiedCharacters", "优秀", "㊝秀", {{1, 2}}},
        VariantCase{"CompatibilityIdeograph", "分类", "分\uF9D0", {{1, 2}}},
        VariantCase{"ParenthesisedIdeograph", "一", "㈠", {{1, 1}}},
        VariantCase{"SquareUnitIsItsLetters", "kg", "5㎏", {{2, 2}}},
        VariantCase{"SquareUnitKeepsItsPlace", "最低", "最低1㎏", {}},
        VariantCase{"PlaceTakesAllOfACharacter", "TOP1", "TOP⑩", {}},
        VariantCase{"TwoDigitsOfOneCharacter", "TOP10", "TOP⑩", {{1, 4}}},
        VariantCase{"SymbolLettersStandApartAfter", "tmd", "™D", {}},
        VariantCase{"SymbolLettersStandApartBefore", "dtm", "d™", {}},
        VariantCase{"SymbolLettersAreAWordOfTheirOwn", "tm", "品牌™", {{3, 3}}},
        VariantCase{"CompatibilityPunctuationSeparates", "第一", "第﹙一", {{1, 3}}},
        VariantCase{"EllipsisIsOneSeparator", "第一", "第……一", {{1, 4}}},
        VariantCase{"CircledDigitIsNoSeparator", "第一", "第①一", {}}),
    test::CaseName());

} // namespace
} // namespace qingtan
