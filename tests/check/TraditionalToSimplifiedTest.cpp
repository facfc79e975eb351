#include "TraditionalToSimplified.h"

#include <gtest/gtest.h>

namespace qingtan {
namespace {

std::u32string converted(const TraditionalToSimplified& converter, std::u32string_view text) {
    std::vector<ConvertedCharacter> out;
    if (!converter.convert(text, out)) {
        return std::u32string(text);
    }
    std::u32string result;
    for (const ConvertedCharacter& c : out) {
        result += c.codePoint;
    }
    return result;
}

// The converter every build loads: Debian's OpenCC data on Linux, the copy beside the program on Windows.
TEST(TraditionalToSimplified, loadsTheDefaultConversionAndConvertsPhrasesFirst) {
    const std::unique_ptr<TraditionalToSimplified> converter = TraditionalToSimplified::Load();
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(converted(*converter, U"銷量第一"), U"销量第一");
    EXPECT_EQ(converted(*converter, U"乾燥的頭髮"), U"干燥的头发");
    EXPECT_EQ(converted(*converter, U"今天去公园"), U"今天去公园");
}

// OpenCC throws its own exceptions, which are no std::exception: a missing configuration once ended the program.
TEST(TraditionalToSimplified, missingConfigurationLoadsNothing) {
    EXPECT_EQ(TraditionalToSimplified::Load("no-such-configuration.json"), nullptr);
}

} // namespace
} // namespace qingtan
