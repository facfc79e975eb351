#include "GbkCodec.h"
#include "HanReadings.h"
#include "IcuHanReadings.h"

#include <gtest/gtest.h>

#include <unicode/uscript.h>

namespace qingtan {
namespace {

constexpr char32_t kLastInBmp = 0xFFFF;

std::string hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// Windows reads the same table and has no ICU: the table must answer as ICU does here for every character it
// covers, or the two systems would find different sound-alikes.
TEST(HanReadingTable, readsEveryCharacterAsIcu) {
    const IcuHanReadings icu;
    std::size_t wrong = 0;
    std::size_t read = 0;
    for (char32_t c = 0; c <= kLastInBmp; ++c) {
        const std::string fromIcu = icu.readingOf(c);
        read += fromIcu.empty() ? 0 : 1;
        if (ReadingOf(c) != fromIcu && ++wrong <= 10) {
            ADD_FAILURE() << hex(c) << ": table \"" << ReadingOf(c) << "\", ICU \"" << fromIcu << '"';
        }
    }
    EXPECT_EQ(wrong, 0u) << "regenerate the table: cmake --build --preset default --target regenerate-han-readings";
    EXPECT_GT(read, 20000u) << "ICU's Han-Latin transliteration is missing";
}

// Every Chinese character a library word can hold, but the few ICU itself does not read (々, the Suzhou numerals, a
// few compatibility ideographs and characters of two syllables such as 兙).
TEST(HanReadingTable, readsTheHanCharactersOfCodePage936) {
    std::size_t han = 0;
    std::string unread;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
            const WideText wide = GbkCodec::toWide(std::string_view(bytes, 2));
            UErrorCode status = U_ZERO_ERROR;
            if (wide.size() != 1 || uscript_getScript(wide[0], &status) != USCRIPT_HAN) {
                continue;
            }
            ++han;
            if (ReadingOf(wide[0]).empty()) {
                unread += hex(wide[0]) + ' ';
            }
        }
    }
    EXPECT_GT(han, 20900u);
    EXPECT_LE(unread.size(), 32 * 7) << "without a reading: " << unread;
}

TEST(HanReadingTable, writesReadingsAsCreatorsType) {
    const std::pair<char32_t, std::string_view> cases[] = {
        {U'好', "hao"},  {U'最', "zui"}, {U'绿', "lv"},    {U'女', "nv"}, {U'略', "lve"}, {U'一', "yi"},
        {U'〇', "ling"}, {U'癌', "ai"},  {U'賺', "zhuan"}, {U'A', ""},    {U'。', ""},    {U'\U00020000', ""},
    };
    for (const auto& [character, reading] : cases) {
        EXPECT_EQ(ReadingOf(character), reading) << hex(character);
    }
}

} // namespace
} // namespace qingtan
