/*
 * Checks PaintHighlights, which turns possibly overlapping highlight ranges into consecutive paint
 * stretches, each with a blended background or none and the underline flags of the looks that
 * cover it. It also checks ColorRefFromRgb's byte order. The expected backgrounds are built with
 * the same CategoryColour and BlendOver calls at kHighlightOpacity, so the tests pin down how
 * ranges are split, merged and stacked rather than the colour values themselves.
 */
#include "HighlightPaint.h"

#include "Colours.h"
#include "Highlights.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace qingtan {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// The expected background of a Word stretch is the category's colour blended at the highlight
// opacity over `background`. Nesting two calls gives the colour of one range stacked on another.
std::uint32_t over(Category category, std::uint32_t background = kWhite) {
    return BlendOver(CategoryColour(category), kHighlightOpacity, background);
}

TEST(HighlightPaint, overlappingWordsOfTwoCategoriesShowBothColoursWhereTheyMeet) {
    // Word ranges [0,4) and [2,6) overlap on [2,4). That stretch is expected to show Cosmetics
    // blended over the General blend, so the range listed second is painted over the first.
    const std::vector<HighlightRange> ranges{{0, 4, Category::General, HighlightLook::Word},
                                             {2, 6, Category::Cosmetics, HighlightLook::Word}};
    const std::vector<HighlightPaint> paints = PaintHighlights(ranges, kWhite);
    // The stretches are [0,2), [2,4) and [4,6): one for each side of the overlap and one for the
    // overlap itself.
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
    // Word ranges alone never set the variant underline.
    for (const HighlightPaint& paint : paints) {
        EXPECT_FALSE(paint.variantUnderline);
    }
}

TEST(HighlightPaint, aVariantIsUnderlinedOverWhateverBackgroundStandsThere) {
    // A Variant range adds no background, only the underline flag. [0,1) and [2,3) therefore have
    // no background, and [1,2) carries the Uncivil word's blend over white alone, with nothing
    // from the variant beneath it.
    const std::vector<HighlightRange> ranges{{0, 3, Category::General, HighlightLook::Variant},
                                             {1, 2, Category::Uncivil, HighlightLook::Word}};
    const std::vector<HighlightPaint> paints = PaintHighlights(ranges, kWhite);
    ASSERT_EQ(paints.size(), 3u);
    EXPECT_EQ(paints[0].background, std::nullopt);
    EXPECT_EQ(paints[1].background, over(Category::Uncivil));
    EXPECT_EQ(paints[2].background, std::nullopt);
    // The variant covers all of [0,3), so every stretch, including the one with the word's
    // background, keeps its underline.
    for (const HighlightPaint& paint : paints) {
        EXPECT_TRUE(paint.variantUnderline);
    }
}

// A claim is underlined solid where no variant stands; a variant inside it keeps its broken underline there.
TEST(HighlightPaint, aClaimIsUnderlinedSolidSaveWhereAVariantStands) {
    // Breakpoints at 2, 4 and 5 split the claim [0,6) into four stretches, each with
    // claimUnderline. Only [2,4) also has the variant flag, and only [4,5) has a background.
    const std::vector<HighlightRange> ranges{{0, 6, Category::Goods, HighlightLook::Claim},
                                             {2, 4, Category::Goods, HighlightLook::Variant},
                                             {4, 5, Category::General, HighlightLook::Word}};
    const std::vector<HighlightPaint> paints = PaintHighlights(ranges, kWhite);
    ASSERT_EQ(paints.size(), 4u);
    // The fields are compared as one tuple, so a failing stretch is printed with all of them at
    // once.
    const auto look = [](const HighlightPaint& paint) {
        return std::tuple(paint.start, paint.end, paint.variantUnderline, paint.claimUnderline, paint.background);
    };
    const std::optional<std::uint32_t> none;
    EXPECT_EQ(look(paints[0]), std::tuple(0, 2, false, true, none));
    EXPECT_EQ(look(paints[1]), std::tuple(2, 4, true, true, none));
    EXPECT_EQ(look(paints[2]), std::tuple(4, 5, false, true, std::optional(over(Category::General))));
    EXPECT_EQ(look(paints[3]), std::tuple(5, 6, false, true, none));
}

TEST(HighlightPaint, gapsStayUnpaintedAndTouchingStretchesOfOneLookAreOne) {
    // [0,2) and [2,4) touch and have the same category and look, so they are expected to merge
    // into one stretch [0,4). The gap [4,6) yields no stretch at all.
    const std::vector<HighlightRange> ranges{{0, 2, Category::General, HighlightLook::Word},
                                             {2, 4, Category::General, HighlightLook::Word},
                                             {6, 7, Category::General, HighlightLook::Word}};
    const std::vector<HighlightPaint> paints = PaintHighlights(ranges, kWhite);
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].start, 0);
    EXPECT_EQ(paints[0].end, 4);
    EXPECT_EQ(paints[1].start, 6);
    EXPECT_EQ(paints[1].end, 7);
    // No ranges give no stretches, whatever the background.
    EXPECT_TRUE(PaintHighlights({}, kWhite).empty());
}

TEST(HighlightPaint, rgbBecomesAColorRefWithRedInTheLowByte) {
    // 0x123456, read as red 0x12, green 0x34, blue 0x56, becomes 0x563412. The three bytes are
    // reversed so that red lands in the low byte, as a GDI COLORREF holds it.
    EXPECT_EQ(ColorRefFromRgb(0x123456), 0x563412u);
    EXPECT_EQ(ColorRefFromRgb(0xC62828), 0x2828C6u);
}

} // namespace
} // namespace qingtan
