/*
 * Checks how Letterbox places a frame of fixed aspect inside an output area, and how it maps
 * output points back to frame coordinates.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/Letterbox.h"

using engine::Letterbox;
using engine::Rect;
using engine::Vector2;

TEST(LetterboxTest, TheFrameKeepsItsAspectWithBarsOnTheSpareSides) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float frameW, frameH, outW, outH;
        Rect expected;
    };
    // The smaller of the two scales wins. For the wider output that is 960 / 1920 = 0.5, giving a
    // width of 540 and a left bar of (1000 - 540) / 2 = 230. The landscape frame scales by 600 /
    // 1920 = 0.3125, so its height of 337.5 becomes 338.
    const Case cases[] = {
        {"same size", 1080, 1920, 1080, 1920, {0, 0, 1080, 1920}},
        {"half size", 1080, 1920, 540, 960, {0, 0, 540, 960}},
        {"wider output: bars left and right", 1080, 1920, 1000, 960, {230, 0, 540, 960}},
        {"taller output: bars above and below", 1080, 1920, 540, 1200, {0, 120, 540, 960}},
        {"landscape frame in a portrait window", 1920, 1080, 600, 800, {0, 231, 600, 338}},
        {"odd spare pixel goes right and below", 100, 100, 201, 101, {50, 0, 101, 101}},
        {"a minimised window", 1080, 1920, 0, 0, {0, 0, 0, 0}},
        {"NaN frame size", nan, 1920, 540, 960, {0, 0, 540, 960}},
    };
    for (const Case& c : cases) EXPECT_EQ(Letterbox::Fit(c.frameW, c.frameH, c.outW, c.outH), c.expected) << c.what;
}

TEST(LetterboxTest, OutputPointsMapIntoTheFrameAndBarsFallOutside) {
    // 1080 x 1920 shown at half size in the middle of a 1000 x 960 window.
    EXPECT_EQ(Letterbox::ToFrame({230, 0}, 1080, 1920, 1000, 960), Vector2(0, 0));
    // The left bar is taken off before scaling: (500 - 230) / 0.5 = 540.
    EXPECT_EQ(Letterbox::ToFrame({500, 480}, 1080, 1920, 1000, 960), Vector2(540, 960));
    EXPECT_EQ(Letterbox::ToFrame({770, 960}, 1080, 1920, 1000, 960), Vector2(1080, 1920));
    // Points on the bars are not clamped: 100 maps to (100 - 230) / 0.5 = -260.
    EXPECT_LT(Letterbox::ToFrame({100, 480}, 1080, 1920, 1000, 960).x, 0);
    EXPECT_GT(Letterbox::ToFrame({900, 480}, 1080, 1920, 1000, 960).x, 1080);
}
