// An element kept at a fixed width : height inside its parent, fitted or covering, on any screen.
#include "game/screenfit/RatioFitter.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiClasses.h"

namespace {

using engine::Vector2;

// The screen size override is static and outlives each test's world, so TearDown() lifts it even
// when a test fails halfway.
class RatioFitterTest : public ::testing::Test {
protected:
    void SetUp() override { engine::RegisterUiClasses(); }
    void TearDown() override { engine::Canvas::SetScreenSizeOverride(std::nullopt); }
};

// Fitting uses the largest size that stays inside, covering the smallest that leaves no gap. On
// 1600 x 900 the full height gives a width of 900 x 9 / 16 = 506.25 and a left edge of (1600 -
// 506.25) / 2 = 546.875. Covering 1200 x 1600 gives a height of 1200 x 16 / 9 = 2133.33 and a
// bottom edge of (1600 - 2133.33) / 2 = -266.67.
TEST_F(RatioFitterTest, FitsInsideOrCoversTheParentCentred) {
    struct Case {
        const char* what;
        Vector2 screen;
        bool envelope;
        engine::Rect expected;  // screen pixels, origin bottom-left
    };
    // A 9:16 picture.
    const Case cases[] = {
        {"the same shape fills it", {900, 1600}, false, {0, 0, 900, 1600}},
        {"a 3:4 tablet: full height, bands at the sides", {1200, 1600}, false, {150, 0, 900, 1600}},
        {"a 16:9 window: full height, a column in the middle", {1600, 900}, false, {546.875f, 0, 506.25f, 900}},
        {"a 9:20 phone: full width, bands above and below", {900, 2000}, false, {0, 200, 900, 1600}},
        {"covering a 3:4 tablet: full width, cut above and below", {1200, 1600}, true,
         {0, -266.6667f, 1200, 2133.3333f}},
        {"covering a 9:20 phone: full height, cut at the sides", {900, 2000}, true, {-112.5f, 0, 1125, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the world exists, so the canvas is laid out for this case's screen from the
        // start.
        engine::Canvas::SetScreenSizeOverride(c.screen);
        engine::World world;
        engine::SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The picture is created dormant so that its ratio and mode are in place before Wake()
        // brings the fitter to life.
        engine::SceneObject* picture = world.CreateDormantObject("Picture", canvas, false);
        auto* fitter = picture->AddComponent<game::RatioFitter>();
        fitter->aspectRatio = 9.f / 16.f;
        fitter->envelope = c.envelope;
        world.Wake(*picture);
        // No frame is stepped here, so the layout is forced before the rectangle is read.
        engine::Canvas::ForceUpdateCanvases(world);
        const engine::Rect r = picture->GetComponent<engine::RectTransform>()->GetScreenRect();
        EXPECT_NEAR(r.x, c.expected.x, 0.01f);
        EXPECT_NEAR(r.y, c.expected.y, 0.01f);
        EXPECT_NEAR(r.width, c.expected.width, 0.01f);
        EXPECT_NEAR(r.height, c.expected.height, 0.01f);
    }
}

TEST_F(RatioFitterTest, FollowsAScreenThatChangesAndRejectsABadRatio) {
    engine::Canvas::SetScreenSizeOverride(Vector2(900, 1600));
    engine::World world;
    engine::SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // This picture is live at once and keeps the fitter's default ratio. Changes to the screen and
    // to the fields must therefore be picked up by later steps.
    auto* fitter = world.CreateObject("Picture", canvas)->AddComponent<game::RatioFitter>();
    world.Step(0.02);
    engine::Canvas::SetScreenSizeOverride(Vector2(1600, 900));  // the window turned landscape
    world.Step(0.02);
    engine::Canvas::ForceUpdateCanvases(world);
    EXPECT_NEAR(fitter->GetComponent<engine::RectTransform>()->GetScreenRect().height, 900, 0.01f);

    // A shape of its own for landscape screens, and the designed one back on a portrait screen.
    fitter->landscapeAspectRatio = 16.f / 9.f;
    // At 16:9 the picture fills the 1600 x 900 screen. With a 9:16 shape its width would be
    // 506.25, so 1600 shows that the landscape ratio took over.
    world.Step(0.02);
    engine::Canvas::ForceUpdateCanvases(world);
    EXPECT_NEAR(fitter->GetComponent<engine::RectTransform>()->GetScreenRect().width, 1600, 0.01f);
    // Back in portrait the landscape ratio is still set but must be ignored: at 16:9 the width
    // would also be 900, so this checks the width alone and not the height.
    engine::Canvas::SetScreenSizeOverride(Vector2(900, 1600));
    world.Step(0.02);
    engine::Canvas::ForceUpdateCanvases(world);
    EXPECT_NEAR(fitter->GetComponent<engine::RectTransform>()->GetScreenRect().width, 900, 0.01f);
    fitter->landscapeAspectRatio = 0;

    // Capturing starts after the valid layouts, so the count covers the zero ratio alone.
    engine::LogCapture log;
    fitter->aspectRatio = 0;
    world.Step(0.02);
    // The second step meets the same bad ratio again; the count must stay at 1 instead of growing
    // with each frame.
    world.Step(0.02);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "reported once";
}

}  // namespace
