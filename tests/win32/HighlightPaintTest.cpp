#include "HighlightPaint.h"

#include "Colours.h"
#include "Highlights.h"

#include <gtest/gtest.h>

namespace qingtan {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

std::uint32_t over(Category category, std::uint32_t background = kWhite) {
    return BlendOver(CategoryColour(category), kHighlightOpacity, background);
}

TEST(HighlightPaint, overlappingWordsOfTwoCategoriesShowBothColoursWhereTheyMeet) {
    const std::vector<HighlightRange> ranges{{0, 4, Category::General, false}, {2, 6, Category::Cosmetics, false}};
    const std::vector<HighlightPaint> paints = PaintHighlights(ranges, kWhite);
    ASSERT_EQ(paints.size(), 3u);
    EXPECT_EQ(paints[0].start, 0);
    EXPECT_EQ(paints[0].end, 2);
    EXPECT_EQ(paints[0].background, over(Category::General));
    EXPECT_EQ(paints[1].start, 2);
    EXPECT_EQ(paints[1].end, 4);
    EXPECT_EQ(paints[1].background, over(Category::Cosmetics, over(Category::General)));
    EXPECT_EQ(paints[2].start, 4);
    EXPECT_EQ(paints[2].end, 6);
    EXPECT_EQ(paints[2].background, over(Category::Cosmetics));
    for (const HighlightPaint& paint : paints) {
        EXPECT_FALSE(paint.variantUnderline);
    }
}

TEST(HighlightPaint, aVariantIsUnderlinedOverWhateverBackgroundStandsThere) {
    const std::vector<HighlightRange> ranges{{0, 3, Category::General, true}, {1, 2, Category::Uncivil, false}};
    const std::vector<HighlightPaint> paints = PaintHighlights(ranges, kWhite);
    ASSERT_EQ(paints.size(), 3u);
    EXPECT_EQ(paints[0].background, std::nullopt);
    EXPECT_EQ(paints[1].background, over(Category::Uncivil));
    EXPECT_EQ(paints[2].background, std::nullopt);
    for (const HighlightPaint& paint : paints) {
        EXPECT_TRUE(paint.variantUnderline);
    }
}

TEST(HighlightPaint, gapsStayUnpaintedAndTouchingStretchesOfOneLookAreOne) {
    const std::vector<HighlightRange> ranges{
        {0, 2, Category::General, false}, {2, 4, Category::General, false}, {6, 7, Category::General, false}};
    const std::vector<HighlightPaint> paints = PaintHighlights(ranges, kWhite);
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].start, 0);
    EXPECT_EQ(paints[0].end, 4);
    EXPECT_EQ(paints[1].start, 6);
    EXPECT_EQ(paints[1].end, 7);
    EXPECT_TRUE(PaintHighlights({}, kWhite).empty());
}

TEST(HighlightPaint, rgbBecomesAColorRefWithRedInTheLowByte) {
    EXPECT_EQ(ColorRefFromRgb(0x123456), 0x563412u);
    EXPECT_EQ(ColorRefFromRgb(0xC62828), 0x2828C6u);
}

} // namespace
} // namespace qingtan
