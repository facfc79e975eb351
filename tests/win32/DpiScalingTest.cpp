#include "DpiScaling.h"

#include <gtest/gtest.h>

namespace qingtan {
namespace {

void expectRect(const DesignRect& actual, const DesignRect& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

TEST(DpiScaling, designPixelsAtTheCommonScales) {
    expectRect(ScaleForDpi(DesignRect{1, 40, 546, 105}, 96), {1, 40, 546, 105});
    expectRect(ScaleForDpi(DesignRect{1, 40, 546, 105}, 144), {2, 60, 819, 158});  // 150 %: halves round up
    expectRect(ScaleForDpi(DesignRect{18, 149, 80, 24}, 120), {23, 186, 100, 30}); // 125 %
    expectRect(ScaleForDpi(DesignRect{4, 44, 540, 86}, 192), {8, 88, 1080, 172});  // 200 %
}

TEST(DpiScaling, controlsThatTouchStillTouchWhenScaled) {
    // The category boxes stand 106 pixels apart, 90 wide: at 125 % each gap must stay one width as at 96 DPI.
    for (const unsigned dpi : {120u, 144u, 168u}) {
        const DesignRect left = ScaleForDpi(DesignRect{18, 179, 90, 24}, dpi);
        const DesignRect right = ScaleForDpi(DesignRect{108, 179, 90, 24}, dpi);
        EXPECT_EQ(left.x + left.width, right.x) << dpi;
    }
}

} // namespace
} // namespace qingtan
