/*
 * Checks how a canvas gets its scale factor from a CanvasScaler and how that factor turns the
 * screen into canvas units. A table covers the scale modes and match modes on three screens, set
 * through a static override instead of a real window. The other tests cover a missing or disabled
 * scaler, and settings that give no usable factor, which fall back to 1 with one error in the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;

namespace {

// One scaler setting on one screen, with the factor the canvas is expected to report.
struct ScaleCase {
    const char* what;
    CanvasScaleMode mode;
    ScreenMatchMode match;
    // 0 follows the width, 1 the height. At 0.25 on the 2160 × 1920 screen the ratios are 2 and 1,
    // their logarithms 1 and 0, the blend 0.75 and the factor 2^0.75, about 1.68. In both Expand
    // rows this value alone would give 2, so the expected 1 shows that it is not used there.
    float matchWidthOrHeight;
    Vector2 screen;
    float expected;
};

// Reference 1080 × 1920; screen 540 × 960 halves both sides, 2160 × 1920 doubles only the width.
const ScaleCase SCALE_CASES[] = {
    {"constant pixel size ignores the screen",
     CanvasScaleMode::ConstantPixelSize,
     ScreenMatchMode::MatchWidthOrHeight,
     0,
     {2160, 1920},
     1.5f},
    {"match width",
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::MatchWidthOrHeight,
     0,
     {2160, 1920},
     2},
    {"match height",
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::MatchWidthOrHeight,
     1,
     {2160, 1920},
     1},
    // log2 blend: 2^lerp(1, 0, 0.5) = sqrt(2), not the linear 1.5.
    {"half way blends in log space",
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::MatchWidthOrHeight,
     0.5f,
     {2160, 1920},
     std::sqrt(2.f)},
    {"quarter way",
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::MatchWidthOrHeight,
     0.25f,
     {2160, 1920},
     std::exp2(0.75f)},
    {"match factor above 1 counts as 1",
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::MatchWidthOrHeight,
     3,
     {2160, 1920},
     1},
    {"match factor below 0 counts as 0",
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::MatchWidthOrHeight,
     -1,
     {2160, 1920},
     2},
    {"same aspect, any match",
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::MatchWidthOrHeight,
     0.7f,
     {540, 960},
     0.5f},
    {"expand takes the smaller ratio",
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::Expand,
     0,
     {2160, 1920},
     1},
    {"shrink takes the larger ratio",
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::Shrink,
     0,
     {2160, 1920},
     2},
    {"expand on a taller screen",
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::Expand,
     1,
     {1080, 3840},
     1},
    {"shrink on a taller screen",
     CanvasScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::Shrink,
     1,
     {1080, 3840},
     2},
};

class CanvasScalerTest : public ui_test::UiFixture {};

TEST_F(CanvasScalerTest, ScaleFactorForEachModeAndScreen) {
    for (const ScaleCase& c : SCALE_CASES) {
        Canvas::SetScreenSizeOverride(c.screen);
        // A new world for each row, so no canvas or scaler of an earlier row is left in it.
        World w;
        Canvas* canvas = w.CreateObject("Canvas")->AddComponent<Canvas>();
        auto* scaler = canvas->GetSceneObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = c.mode;
        // Set in every row but used only for constant pixel size; the rows that scale with the
        // screen expect results without this 1.5.
        scaler->scaleFactor = 1.5f;
        scaler->referenceResolution = {1080, 1920};
        scaler->screenMatchMode = c.match;
        scaler->matchWidthOrHeight = c.matchWidthOrHeight;
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-5) << c.what;
        // The canvas rectangle is the screen in canvas units.
        Rect r = canvas->GetComponent<RectTransform>()->GetWorldRect();
        // At a factor of 1.5 the 2160 pixels are 1440 canvas units wide. The tolerance is wider
        // than for the factor because dividing such large sizes magnifies its rounding.
        EXPECT_NEAR(r.width, c.screen.x / c.expected, 1e-2) << c.what;
        EXPECT_NEAR(r.height, c.screen.y / c.expected, 1e-2) << c.what;
        // The rectangle in pixels covers the full screen whatever the factor is.
        EXPECT_EQ(canvas->GetComponent<RectTransform>()->GetScreenRect(), Rect(0, 0, c.screen.x, c.screen.y))
            << c.what;
    }
}

TEST_F(CanvasScalerTest, CanvasWithoutScalerUsesItsOwnFactorAndADisabledScalerIsIgnored) {
    Canvas* canvas = MakeCanvas("Canvas", 0, 2);
    // The 2 comes from MakeCanvas and returns at the end, so the scaler overrides the canvas's own
    // factor without changing it.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    auto* scaler = canvas->GetSceneObject()->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 4;
    // No frame is stepped between the changes and the checks, so the factor has to follow the
    // scaler at once.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 4);
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
}

TEST_F(CanvasScalerTest, BadSettingsAreReportedOnceAndFallBackToOne) {
    struct BadCase {
        const char* what;
        CanvasScaleMode mode;
        float scaleFactor;
        Vector2 reference;
        Vector2 screen;
    };
    // A zero reference would divide by zero, and an empty screen gives the ratio 0, whose
    // logarithm is not finite. NaN fails every comparison, so a test for "zero or less" alone
    // would let it through.
    const BadCase cases[] = {
        {"zero reference width", CanvasScaleMode::ScaleWithScreenSize, 1, {0, 1920}, {1080, 1920}},
        {"negative reference height", CanvasScaleMode::ScaleWithScreenSize, 1, {1080, -5}, {1080, 1920}},
        {"no screen yet", CanvasScaleMode::ScaleWithScreenSize, 1, {1080, 1920}, {0, 0}},
        {"zero constant factor", CanvasScaleMode::ConstantPixelSize, 0, {1080, 1920}, {1080, 1920}},
        {"NaN constant factor",
         CanvasScaleMode::ConstantPixelSize,
         std::nanf(""),
         {1080, 1920},
         {1080, 1920}},
    };
    for (const BadCase& c : cases) {
        // A new capture for each case, so errors of earlier cases are not counted in the check for
        // exactly one.
        LogCapture log;
        Canvas::SetScreenSizeOverride(c.screen);
        World w;
        Canvas* canvas = w.CreateObject("Menu")->AddComponent<Canvas>();
        auto* scaler = canvas->GetSceneObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = c.mode;
        scaler->scaleFactor = c.scaleFactor;
        scaler->referenceResolution = c.reference;
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1) << c.what;
        // Asked again on purpose: the fallback has to stay 1 and the error count below must not
        // grow.
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what;
        // Only the beginning is compared, because the scale named after it differs between the
        // cases.
        EXPECT_TRUE(
            log.ContainsSubstring(LogLevel::Error, "Canvas on object 'Menu': its CanvasScaler gives scale"))
            << c.what;
    }
}

}  // namespace
