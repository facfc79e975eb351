/*
 * Tests conversion between UTF-16, code page 936 bytes and UTF-8, each checked against fixed
 * expected bytes or code units. Parameterised tables cover characters GBK cannot hold, malformed
 * GBK and malformed UTF-8, and a sweep over every code point checks that none converts to nothing.
 * The two local helpers turn results into hex text, so a failing comparison prints exactly which
 * byte or unit differs. On systems other than Windows, an iconv converter that cannot be opened is
 * also checked.
 */
#include "GbkCodec.h"

#ifndef _WIN32
#include "IconvConverter.h"
#endif

#include "NamedCase.h"
#include "TestText.h"
#include "TextUtilities.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

namespace qingtan {
namespace {

using test::operator<<;

using test::hex;

// The UTF-16 buffer as the platform hands it over: its units and the terminator, as little-endian bytes.
std::string bytesWithTerminator(const WideText& wide) {
    // The loop runs to i == size so that c_str()[size], the terminator, is included; a missing or
    // nonzero terminator shows up in the hex.
    std::string bytes;
    for (std::size_t i = 0; i <= wide.size(); ++i) {
        const char16_t unit = wide.c_str()[i];
        // Low byte first, then high: 'a' (0x0061) becomes the bytes 61 00.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::string units(std::u16string_view wide) {
    std::string out;
    for (const char16_t unit : wide) {
        char text[8];
        // Only the first unit has no leading space, so u"a?" prints as "0061 003F".
        std::snprintf(text, sizeof text, out.empty() ? "%04X" : " %04X", static_cast<unsigned>(unit));
        out += text;
    }
    return out;
}

TEST(WideToOemText, ChineseGivesCodePage936Bytes) {
    EXPECT_EQ(hex(WideToOemText(u"中文")), "D6 D0 CE C4");
}

// Every system gives these: Windows' converter would otherwise make some of them similar characters, several "?"
// or user-defined bytes.
struct ToGbkCase {
    const char* name;
    std::u16string wide;
    AnsiText expected;
};

class WideToOemTextTest : public testing::TestWithParam<ToGbkCase> {};

TEST_P(WideToOemTextTest, UnrepresentableCharacterBecomesOneQuestionMark) {
    // Both sides go through hex, so a mismatch prints as bytes rather than as raw GBK.
    EXPECT_EQ(hex(WideToOemText(GetParam().wide)), hex(GetParam().expected));
}

// Each case names one way a character is missing from GBK, or maps to an unexpected place in it;
// the expected bytes hold exactly one "?" for each character that cannot be converted, even for an
// emoji made of two UTF-16 units.
INSTANTIATE_TEST_SUITE_P(
    Table, WideToOemTextTest,
    testing::Values(ToGbkCase{"EmojiIsOneCharacter", u"a😀b", "a?b"}, ToGbkCase{"ThaiHasNoPlace", u"\u0E01", "?"},
                    // A lone surrogate is one bad unit; the character after it survives.
                    ToGbkCase{"LoneHighSurrogate", std::u16string{u'\xD83D', u'a'}, "?a"},
                    ToGbkCase{"LoneSurrogateAtEnd", std::u16string{u'a', u'\xD83D'}, "a?"},
                    ToGbkCase{"LowSurrogateFirst", std::u16string{u'\xDE00', u'\xD83D', u'a'}, "??a"},
                    ToGbkCase{"SuperscriptTwoIsNotTwo", u"第²一", "\xB5\xDA?\xD2\xBB"},
                    ToGbkCase{"CompatibilityIdeographIsNotItsUnifiedForm", u"\uF900", "?"},
                    ToGbkCase{"PrivateUseIsNotUserDefinedBytes", u"\uE000\uF8F5", "??"},
                    ToGbkCase{"EuroIsByte80", u"€1",
                              "\x80"
                              "1"},
                    ToGbkCase{"ExtensionCharacter", u"丂", "\x81\x40"}));

// iconv drops the tag characters (U+E0000-U+E007F, inside flag emoji) without a trace, which would join the
// characters on either side into a word the title does not hold.
TEST(WideToOemText, TagCharacterBecomesQuestionMarkInsteadOfVanishing) {
    // U+E0001 arrives as a surrogate pair; the expected text is built with test::gbk, so only the
    // "?" between the two characters is under test.
    EXPECT_EQ(WideToOemText(u"第\U000E0001一"), test::gbk("第?一"));
    EXPECT_EQ(WideToOemText(u"\U000E007F"), "?");
}

TEST(WideToOemText, NoCodePointVanishes) {
    // The sweep starts at 1 because a NUL ends the input (see the test below), so U+0000 would
    // rightly give nothing.
    for (char32_t cp = 1; cp < 0x110000; ++cp) {
        // Surrogate code points cannot stand alone as characters; lone surrogates have their own
        // table cases above.
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        std::u16string wide;
        if (cp < 0x10000) {
            wide.push_back(static_cast<char16_t>(cp));
        } else {
            // The supplementary code point is split into a pair: for U+1F600, cp - 0x10000 =
            // 0xF600; 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
            wide.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
        // ASSERT stops the million-step loop at the first code point that vanishes and prints that
        // code point in hex.
        ASSERT_FALSE(WideToOemText(wide).empty()) << std::hex << static_cast<unsigned long>(cp);
    }
}

TEST(WideToOemText, StopsAtNulAndEmptyGivesEmpty) {
    // The explicit length puts the NUL and "cd" into the view; the conversion stops at the NUL.
    EXPECT_EQ(WideToOemText(std::u16string_view(u"ab\0cd", 5)), "ab");
    EXPECT_EQ(WideToOemText(u""), "");
}

TEST(AnsiToWide, LatinLettersGiveUnitsAndTerminator) {
    EXPECT_EQ(hex(bytesWithTerminator(AnsiToWide("ab"))), "61 00 62 00 00 00");
    // Even empty input yields a buffer holding its terminator.
    EXPECT_EQ(hex(bytesWithTerminator(AnsiToWide(""))), "00 00");
}

TEST(AnsiToWide, ChineseAndEuroRoundTrip) {
    const AnsiText bytes = "\xD6\xD0\xCE\xC4\x80";
    EXPECT_EQ(AnsiToWide(bytes), u"中文€");
    // Converting back gives the original five bytes, so the euro sign survives both directions as
    // the single byte 80.
    EXPECT_EQ(WideToOemText(AnsiToWide(bytes)), bytes);
}

struct FromGbkCase {
    const char* name;
    AnsiText gbk;
    std::u16string expected;
};

class AnsiToWideTest : public testing::TestWithParam<FromGbkCase> {};

// Every malformed GBK character, counting a lead byte and its following byte as one character,
// becomes exactly one '?'.
TEST_P(AnsiToWideTest, BadCharacterBecomesOneQuestionMark) {
    EXPECT_EQ(units(AnsiToWide(GetParam().gbk)), units(GetParam().expected));
}

// A lead byte and the byte after it are one character, valid or not, as for the text operations.
INSTANTIATE_TEST_SUITE_P(Table, AnsiToWideTest,
                         testing::Values(FromGbkCase{"ByteFFAlone",
                                                     "a\xFF"
                                                     "b",
                                                     u"a?b"},
                                         FromGbkCase{"TruncatedAtEnd", "a\xD6", u"a?"},
                                         FromGbkCase{"BadTrailByteIsPartOfTheCharacter",
                                                     "\xA1\x7F"
                                                     "b",
                                                     u"?b"},
                                         FromGbkCase{"NoCharacterMadeUpFromTheTrailByte", "\xA1\x81\x5A", u"?Z"},
                                         FromGbkCase{"UserDefinedAreaIsNoCharacter", "\xAA\xA1\xFE\xFE", u"??"},
                                         FromGbkCase{"ExtensionCharacter", "\x81\x40", u"丂"}));

// fromUtf8 and toUtf8 go through GBK bytes; wideToUtf8 must keep a surrogate pair as one four-byte
// UTF-8 character.
TEST(GbkCodec, Utf8ConversionsMeetInCodePage936) {
    EXPECT_EQ(hex(GbkCodec::fromUtf8("中文")), "D6 D0 CE C4");
    EXPECT_EQ(GbkCodec::toUtf8("\xD6\xD0\xCE\xC4"), "中文");
    EXPECT_EQ(GbkCodec::wideToUtf8(u"😀"), "😀");
}

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string expected;
};

class Utf8ToWideTest : public testing::TestWithParam<Utf8Case> {};

// For "\xE4\xB8z", E4 B8 begins a valid sequence but is cut off, so it gives one U+FFFD and z
// survives; for "\xC0\x80", C0 can begin no valid sequence, so each of the two bytes gives its own
// replacement.
TEST_P(Utf8ToWideTest, EachMaximalIllFormedPartBecomesOneReplacement) {
    EXPECT_EQ(units(GbkCodec::utf8ToWide(GetParam().utf8)), units(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8ToWideTest,
                         testing::Values(Utf8Case{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
                                         Utf8Case{"OverlongTwoBytes", "\xC0\x80", u"\uFFFD\uFFFD"},
                                         Utf8Case{"OverlongThreeBytes", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
                                         Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                                         Utf8Case{"TruncatedInTheMiddle", "\xE4\xB8z", u"\uFFFDz"},
                                         Utf8Case{"TruncatedAtEnd", "\xF0\x9F\x98", u"\uFFFD"},
                                         Utf8Case{"BeyondU10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                                         Utf8Case{"ByteFF", "\xFF", u"\uFFFD"},
                                         Utf8Case{"FourBytesGiveASurrogatePair", "\xF0\x9F\x98\x80", u"😀"},
                                         Utf8Case{"ByteOrderMarkIsKept",
                                                  "\xEF\xBB\xBF"
                                                  "a",
                                                  u"\uFEFFa"}));

TEST(GbkCodec, IsAvailableHere) {
    EXPECT_TRUE(GbkCodec::available());
}

#ifndef _WIN32
// An encoding that iconv cannot open must not throw: ok() reports the failure and every conversion
// gives empty text.
TEST(IconvConverter, EncodingsIconvLacksGiveAConverterThatConvertsToNothingWithoutThrowing) {
    IconvConverter converter("NO-SUCH-ENCODING", "UTF-8");
    EXPECT_FALSE(converter.ok());
    EXPECT_EQ(converter.convert("abc", InputUnit::GbkCharacter, "?"), "");
}
#endif

TEST(GbkCodec, LoneSurrogateBecomesReplacementInUtf8) {
    // A lone surrogate, at either end or in the middle, becomes EF BF BD (U+FFFD), while U+FFFF is
    // a valid code point and is encoded as EF BF BF.
    EXPECT_EQ(hex(GbkCodec::wideToUtf8(std::u16string{u'a', u'\xD800', u'z'})), "61 EF BF BD 7A");
    EXPECT_EQ(hex(GbkCodec::wideToUtf8(std::u16string{u'\xDC00', u'\xD800'})), "EF BF BD EF BF BD");
    EXPECT_EQ(hex(GbkCodec::wideToUtf8(u"\uFFFF")), "EF BF BF");
}

} // namespace
} // namespace qingtan
