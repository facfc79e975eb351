/*
 * Tests the byte-level operations on GBK text: extracting text between markers, splitting,
 * searching and measuring characters. The rule running through most cases is that a byte from 81
 * to FE begins a two-byte character, so the byte after it can never start a marker or delimiter,
 * while 80 and FF stand alone as one-byte characters. FindTextFrom is the exception and matches at
 * any byte. Table cases are named with test::CaseName, and a randomised test compares
 * FindAtCharacterStart with a plain search that steps one character at a time.
 */
#include "TextUtilities.h"

#include "NamedCase.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>

namespace qingtan {
namespace {

using test::operator<<;

using test::gbk;

struct BetweenCase {
    const char* name;
    AnsiText text;
    AnsiText start;
    AnsiText end;
    AnsiText expected;
};

class TextBetweenTest : public testing::TestWithParam<BetweenCase> {};

TEST_P(TextBetweenTest, GivesTextBetweenMarkers) {
    const BetweenCase& c = GetParam();
    EXPECT_EQ(TextBetween(c.text, c.start, c.end), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextBetweenTest,
    testing::Values(BetweenCase{"LibraryName", gbk("<通用>|最|第一|<"), "<", ">|", gbk("通用")},
                    BetweenCase{"LibraryWords", gbk("<通用>|最|第一|<"), ">|", "|<", gbk("最|第一")},
                    // The end search starts after the whole start marker, so the | of >| cannot begin |<.
                    BetweenCase{"EndMarkerNeverOverlapsStart", ">|<", ">|", "|<", ""},
                    BetweenCase{"EndMarkerMissing", "<abc", "<", ">", ""},
                    BetweenCase{"StartMarkerMissing", "abc>", "<", ">", ""},
                    BetweenCase{"EndMarkerDirectlyAfterStart", "<>", "<", ">", ""},
                    BetweenCase{"FirstStartThenNextEnd", "x<a>b<c>", "<", ">", "a"},
                    BetweenCase{"QuoteToken", gbk("name=\"v\";"), gbk("=#引号"), gbk("#引号;"), "v"},
                    // 81 3E is one character: its trail byte cannot begin the marker ">|".
                    BetweenCase{"MarkerInsideTrailByteIgnored", "<\x81>|a|<", "<", ">|", ""},
                    BetweenCase{"MarkerAfterDoubleByteCharacter", gbk("中<x>"), "<", ">", "x"},
                    // 0x80 (the euro sign) and 0xFF are one-byte characters: the marker after them is seen.
                    BetweenCase{"MarkerAfterEuroSign", "<\x80>|a|<", "<", ">|", "\x80"},
                    BetweenCase{"ClosingMarkerAfterEuroSign", "<a>|b\x80|<", ">|", "|<", "b\x80"},
                    BetweenCase{"ClosingMarkerAfterFF", "<a>|b\xFF|<", ">|", "|<", "b\xFF"}),
    test::CaseName());

// The start position is 1-based: -5 is treated as 1 and finds "a"; 2 skips the first '<', so the
// next '<' at position 4 gives "b".
TEST(TextBetween, StartPositionBelowOneCountsAsOne) {
    EXPECT_EQ(TextBetween("<a><b>", "<", ">", -5), "a");
    EXPECT_EQ(TextBetween("<a><b>", "<", ">", 2), "b");
}

struct SplitCase {
    const char* name;
    AnsiText text;
    AnsiText delimiter;
    int limit;
    TextArray expected;
};

class SplitNonEmptyTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitNonEmptyTest, GivesNonEmptyPieces) {
    const SplitCase& c = GetParam();
    // The array is pre-filled, so the comparison shows that SplitNonEmpty replaces its contents
    // rather than appending; the return value must equal the number of pieces.
    TextArray pieces{"left", "over"};
    EXPECT_EQ(SplitNonEmpty(c.text, c.delimiter, c.limit, pieces), static_cast<int>(c.expected.size()));
    EXPECT_EQ(pieces, c.expected);
}

// With a limit, empty pieces still count: for "|a|b|c" and limit 2, the first two pieces are ""
// and "a", and only "a" is kept.
INSTANTIATE_TEST_SUITE_P(Table, SplitNonEmptyTest,
                         testing::Values(SplitCase{"EmptyPiecesDropped", "|a||b|", "|", 0, {"a", "b"}},
                                         SplitCase{"EmptyTextClearsArray", "", "|", 0, {}},
                                         SplitCase{"EmptyDelimiterMeansComma", "a,b", "", 0, {"a", "b"}},
                                         SplitCase{"NoDelimiterWholeText", "abc", "|", 0, {"abc"}},
                                         SplitCase{
                                             "DelimiterInTrailByteIgnored", gbk("中亅文"), "|", 0, {gbk("中亅文")}},
                                         SplitCase{"MultiByteDelimiter", "a\r\n\r\nb\r\n", "\r\n", 0, {"a", "b"}},
                                         SplitCase{"LoneLfIsNotCrLf", "a\nb", "\r\n", 0, {"a\nb"}},
                                         SplitCase{"LimitCountsEmptyPieces", "|a|b|c", "|", 2, {"a"}},
                                         SplitCase{"LimitStopsAfterNthPiece", "a|b|c", "|", 2, {"a", "b"}},
                                         SplitCase{"TrailingLeadByteStaysInPiece", "a|\xD6", "|", 0, {"a", "\xD6"}},
                                         SplitCase{"DelimiterAfterEuroSign", "a\x80|b", "|", 0, {"a\x80", "b"}},
                                         SplitCase{"DelimiterAfterFF", "\xFF|b", "|", 0, {"\xFF", "b"}}),
                         test::CaseName());

TEST(FindAtCharacterStart, AgreesWithCharacterByCharacterSearchOnRandomTexts) {
    // Few distinct bytes, so markers, trail bytes that look like markers and long runs of lead bytes all occur.
    static constexpr char kBytes[] = {'|', '<', 'a', 'A', '\x80', '\x81', '\xD6', '\xA1', '\xFE', '\xFF'};
    // A fixed seed makes every run check the same 20000 texts, so a failure can be reproduced.
    std::mt19937 random(936);
    auto randomText = [&](std::size_t maxLength) {
        // The length is anything from 0 to maxLength inclusive, so empty texts and empty needles
        // occur too.
        std::string text(random() % (maxLength + 1), ' ');
        for (char& c : text) {
            c = kBytes[random() % sizeof kBytes];
        }
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string text = randomText(40);
        const std::string needle = randomText(3);
        // The start may fall on a trail byte; the reference loop below steps by characters from
        // there, so it too treats the start as the beginning of a character.
        const std::size_t from = text.empty() ? 0 : random() % text.size();
        // On every third round case is ignored; 'A' is the only letter in kBytes that folds, so
        // the reference folds just that one.
        const bool ignoreCase = round % 3 == 0;
        std::size_t expected = std::string_view::npos;
        for (std::size_t pos = from; pos < text.size(); pos += CharacterLength(text, pos)) {
            std::string here = text.substr(pos, needle.size());
            std::string wanted = needle;
            if (ignoreCase) {
                for (std::string* t : {&here, &wanted}) {
                    std::transform(t->begin(), t->end(), t->begin(), [](char c) { return c == 'A' ? 'a' : c; });
                }
            }
            // An empty needle matches at the first position the loop reaches; an empty text gives
            // no position at all, so npos is expected.
            if (here == wanted && needle.size() <= text.size() - pos) {
                expected = pos;
                break;
            }
        }
        // The message prints text and needle in hex, together with the start, so a failing round
        // can be rebuilt by hand.
        ASSERT_EQ(FindAtCharacterStart(text, needle, from, ignoreCase), expected)
            << test::hex(text) << " / " << test::hex(needle) << " from " << from;
    }
}

TEST(CharacterLength, OnlyBytes81ToFEBeginTwoByteCharacters) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string text{static_cast<char>(byte), 'a'};
        // Each byte is followed by 'a' so that a two-byte reading has a trail byte to take; 80 and
        // FF must still give 1.
        EXPECT_EQ(CharacterLength(text, 0), byte >= 0x81 && byte <= 0xFE ? 2u : 1u) << byte;
    }
}

TEST(FindTextFrom, FindsAtAnyByteFromStartPosition) {
    const AnsiText text = gbk("中亅文");
    // Positions are 1-based: 中 takes bytes 1 and 2, 亅 bytes 3 and 4, so its trail byte matches "|"
    // at 4.
    EXPECT_EQ(FindTextFrom(text, "|"), 4); // the trail byte of 亅
    EXPECT_EQ(FindTextFrom("abcabc", "bc"), 2);
    // Searching from position 3 skips the "bc" at 2 and finds the one at 5; a start of 0 is
    // treated as 1.
    EXPECT_EQ(FindTextFrom("abcabc", "bc", 3), 5);
    EXPECT_EQ(FindTextFrom("abcabc", "bc", 0), 2);
    EXPECT_EQ(FindTextFrom(gbk("中文"), gbk("形")), 2); // D0 CE straddles two characters
}

TEST(FindTextFrom, MinusOneForEmptyTextsMissesAndOutOfRangeStart) {
    EXPECT_EQ(FindTextFrom("", "a"), -1);
    EXPECT_EQ(FindTextFrom("a", ""), -1);
    EXPECT_EQ(FindTextFrom("abc", "abd"), -1);
    // A start beyond the three bytes gives -1, as does the plain case-sensitive search that
    // follows.
    EXPECT_EQ(FindTextFrom("abc", "a", 4), -1);
    EXPECT_EQ(FindTextFrom("ABC", "abc"), -1);
}

TEST(FindTextFrom, CaseFoldingFoldsAsciiOnly) {
    EXPECT_EQ(FindTextFrom("xABC", "abc", 1, true), 2);
    // Only ASCII letters fold, so fullwidth Ａ and ａ stay different.
    EXPECT_EQ(FindTextFrom(gbk("Ａ"), gbk("ａ"), 1, true), -1);
}

} // namespace
} // namespace qingtan
