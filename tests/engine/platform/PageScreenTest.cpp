/*
 * Checks how PageDeviceProfile turns the size, pixel ratio and mobile flag reported by a page into
 * a device profile, including values that make no sense.
 */
#include "engine/platform/PageScreen.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

TEST(PageScreenTest, TheProfileFollowsThePagesShape) {
    struct Case {
        PageScreen screen;
        int width, height;
        ScreenOrientation orientation;
        float dpi;
        bool mobile;
    };
    // NaN gets its own row because comparisons such as ratio <= 0 are false for it, so a plain
    // range check would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The dpi is 96 times the ratio, so 1.5 gives 144; a ratio of zero or NaN counts as 1. Sizes
    // below 1 are raised to 1, and a square page is portrait.
    const Case cases[] = {
        {{1080, 1920, 2.0f, true}, 1080, 1920, ScreenOrientation::Portrait, 192, true},
        {{1920, 1080, 1.0f, false}, 1920, 1080, ScreenOrientation::Landscape, 96, false},
        {{800, 800, 1.5f, false}, 800, 800, ScreenOrientation::Portrait, 144, false},
        // A canvas not laid out yet, or a page that reports nonsense.
        {{0, -5, 0.0f, false}, 1, 1, ScreenOrientation::Portrait, 96, false},
        {{640, 480, nan, false}, 640, 480, ScreenOrientation::Landscape, 96, false},
    };
    for (const Case& c : cases) {
        DeviceProfile p = PageDeviceProfile(c.screen);
        EXPECT_EQ(p.screenWidth, c.width);
        EXPECT_EQ(p.screenHeight, c.height);
        EXPECT_EQ(p.orientation, c.orientation) << c.screen.width << "x" << c.screen.height;
        EXPECT_FLOAT_EQ(p.dpi, c.dpi);
        EXPECT_EQ(p.mobile, c.mobile);
        EXPECT_EQ(p.androidApiLevel, 0);
        EXPECT_EQ(p.insetTop + p.insetBottom + p.insetLeft + p.insetRight, 0);
    }
}
