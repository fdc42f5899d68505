/*
 * Checks that a sprite component scales its object so the sprite spans the width of the camera
 * view. Each test sets a screen size, fills the component's fields by name, steps a world and
 * reads the resulting local scale. The expected scale is the view width, 2 * cameraSize * w / h,
 * divided by the sprite's width in world units, spriteWidth / pixelsPerUnit. The other tests cover
 * a screen change between two steps and a sprite of zero width.
 */
#include <gtest/gtest.h>

#include "ScreenfitSupport.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/screenfit/WorldSpriteFullScreen.h"
#include "support/FreshProcess.h"

using namespace engine;
using screenfit_test::Screen;
using screenfit_test::SetField;
using screenfit_test::UseScreen;

namespace {

class WorldSpriteFullScreenTest : public test::FreshProcess {
protected:
    // Fields are set after the component is added but before any step, so the first world.Step
    // already sees them.
    game::WorldSpriteFullScreen* Make(Vector2 spriteSize, float cameraSize, float pixelsPerUnit,
                                      float z = 1) {
        auto* fit = world.CreateObject("Background")->AddComponent<game::WorldSpriteFullScreen>();
        SetField(*fit, "_spriteSize", spriteSize);
        SetField(*fit, "_cameraSize", cameraSize);
        SetField(*fit, "_pixelsPerUnit", pixelsPerUnit);
        SetField(*fit, "_scale", Vector3(1, 1, z));
        return fit;
    }
    World world;
    LogCapture log;
};

TEST_F(WorldSpriteFullScreenTest, ScalesTheSpriteToTheViewWidth) {
    struct Case {
        int w, h;
        float spriteWidth, cameraSize, ppu;
        float scale;
    };
    // First row: the view is 2 * 6.5 * 1920 / 1080 ≈ 23.11 units wide and the sprite 1000 / 100 =
    // 10, so the scale is about 2.311.
    const Case cases[] = {
        {1920, 1080, 1000, 6.5f, 100, 16.f / 9 * 13 / 10},  // ≈ 2.311
        {1080, 1920, 1000, 6.5f, 100, 9.f / 16 * 13 / 10},
        {1000, 1000, 800, 8, 50, 1},  // a 16-unit sprite on a 16-unit view
        {2400, 1080, 2048, 8, 100, 2400.f / 1080 * 16 / 20.48f},
    };
    for (const Case& c : cases) {
        UseScreen(Screen(c.w, c.h));
        // A world per case keeps components of earlier cases from being stepped under this case's
        // screen.
        World local;
        auto* fit = local.CreateObject("Background")->AddComponent<game::WorldSpriteFullScreen>();
        SetField(*fit, "_spriteSize", Vector2(c.spriteWidth, 10));
        SetField(*fit, "_cameraSize", c.cameraSize);
        SetField(*fit, "_pixelsPerUnit", c.ppu);
        // A z unlike x and y shows that depth is taken from _scale and not from the width fit.
        SetField(*fit, "_scale", Vector3(1, 1, 0.5f));
        local.Step(0.02);
        Vector3 s = fit->GetTransform().LocalScale();
        EXPECT_NEAR(s.x, c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s.x, s.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s.z, 0.5f) << c.w << "x" << c.h;
        // The scaled sprite is exactly as wide as the view.
        float viewWidth = 2 * c.cameraSize * c.w / c.h;
        EXPECT_NEAR(c.spriteWidth / c.ppu * s.x, viewWidth, 1e-3) << c.w << "x" << c.h;
    }
}

TEST_F(WorldSpriteFullScreenTest, FollowsAScreenChangeOnTheNextFrame) {
    UseScreen(Screen(1920, 1080));
    auto* fit = Make({1000, 500}, 6.5f, 100);
    world.Step(0.02);
    UseScreen(Screen(1080, 1920));
    world.Step(0.02);
    EXPECT_NEAR(fit->GetTransform().LocalScale().x, 9.f / 16 * 13 / 10, 1e-4);
}

TEST_F(WorldSpriteFullScreenTest, ZeroSpriteWidthIsReportedOnceAndTheScaleIsLeftAlone) {
    UseScreen(Screen(1920, 1080));
    auto* fit = Make({0, 500}, 6.5f, 100);
    world.Step(0.02);
    world.Step(0.02);
    // Comparing the whole list after two steps catches a repeated message as well as any other
    // error.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "WorldSpriteFullScreen on Background: _spriteSize.x and _pixelsPerUnit must be above 0"});
    EXPECT_EQ(fit->GetTransform().LocalScale(), Vector3(1, 1, 1));
}

}  // namespace
