/*
 * Checks that an object is pinned to the chosen corner, edge or centre of an orthographic camera's
 * view, and when that placement is redone. The fixture loads and wakes a small scene; each test
 * then changes the camera's pixel size or the component's fields and steps the world, because
 * placement happens in the step and not on waking. Positions are compared as local ones, which
 * works because the parent frame adds no offset of its own.
 */
#include <gtest/gtest.h>

#include "ScreenfitSupport.h"
#include "engine/EngineClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene2d/Camera.h"
#include "game/GameClasses.h"
#include "game/screenfit/WorldCameraAnchor.h"

using namespace engine;
using game::AnchorId;
using screenfit_test::SetField;

namespace {

// A camera with a frame centred on it; the pinned object sits in the frame at z = 3.
const char* ANCHOR_SCENE = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"id": 1, "type": "Camera", "fields": {"orthographicSize": 8}}]},
  {"name": "Frame", "children": [
    {"name": "Pinned", "position": [0.5, 0.5, 3],
     "components": [{"type": "WorldCameraAnchor", "fields": {"_anchorId": "TopRight", "_camera": {"ref": 1}}}]}]}
]})";

class WorldCameraAnchorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineClasses();
        game::RegisterGameClasses();
        SceneLoadResult r = SceneFile::Build(world, ANCHOR_SCENE, "anchor.json", false);
        ASSERT_TRUE(r.ok) << r.error;
        for (SceneObject* root : r.roots) world.Wake(*root);
        ASSERT_TRUE(log.Texts(LogLevel::Error).empty());
        camera = world.Find("Main Camera")->GetComponent<Camera>();
        pinned = world.Find("Pinned");
        anchor = pinned->GetComponent<game::WorldCameraAnchor>();
    }
    Vector3 Placed() const { return pinned->GetTransform().LocalPosition(); }

    World world;
    LogCapture log;
    Camera* camera = nullptr;
    SceneObject* pinned = nullptr;
    game::WorldCameraAnchor* anchor = nullptr;
};

TEST_F(WorldCameraAnchorTest, EveryAnchorSitsOnItsViewEdgeForWideAndTallScreens) {
    struct Screen {
        int w, h;
        float halfWidth;  // 8 × width / height
    };
    struct Case {
        AnchorId id;
        float x, y;  // in half widths and half heights
    };
    const Case cases[] = {
        {AnchorId::TopLeft, -1, 1},     {AnchorId::TopCenter, 0, 1},     {AnchorId::TopRight, 1, 1},
        {AnchorId::MiddleLeft, -1, 0},  {AnchorId::MiddleCenter, 0, 0},  {AnchorId::MiddleRight, 1, 0},
        {AnchorId::BottomLeft, -1, -1}, {AnchorId::BottomCenter, 0, -1}, {AnchorId::BottomRight, 1, -1},
    };
    // The orthographic size of 8 is half the view's height, so half the width is 8 × 2000 / 1000 =
    // 16 on the wide screen and 8 × 1080 / 1920 = 4.5 on the tall one.
    for (Screen s : {Screen{2000, 1000, 16}, Screen{1080, 1920, 4.5f}}) {
        camera->SetPixelSizeOverride(s.w, s.h);
        for (const Case& c : cases) {
            // The ratio stays the same within one screen, so a new anchor id alone has to cause a
            // new placement. The depth of 3 must survive it.
            SetField(*anchor, "_anchorId", c.id);
            world.Step(0.02);
            Vector3 p = Placed();
            EXPECT_NEAR(p.x, c.x * s.halfWidth, 1e-4)
                << s.w << "x" << s.h << " anchor " << static_cast<int>(c.id);
            EXPECT_NEAR(p.y, c.y * 8, 1e-4) << s.w << "x" << s.h << " anchor " << static_cast<int>(c.id);
            EXPECT_FLOAT_EQ(p.z, 3) << s.w << "x" << s.h << " anchor " << static_cast<int>(c.id);
        }
    }
}

TEST_F(WorldCameraAnchorTest, OnlyARatioChangeAboveATenthOfAThousandthRebuilds) {
    camera->SetPixelSizeOverride(4000, 2000);
    world.Step(0.02);
    ASSERT_NEAR(Placed().x, 16, 1e-4);
    struct Case {
        int width;  // against a height of 2000
        bool rebuilds;
    };
    // The cases build on each other. 4001 / 2000 = 2.0005 is too close to the first ratio of 2 and
    // is ignored; 4004 / 2000 = 2.002 rebuilds and puts x at 16.016. The second 4004 leaves the
    // ratio as it was, so the object stays where it was moved.
    for (Case c : {Case{4001, false}, Case{4004, true}, Case{4004, false}}) {
        pinned->GetTransform().SetLocalPosition({100, 100, 3});  // moved by someone else
        camera->SetPixelSizeOverride(c.width, 2000);
        world.Step(0.02);
        if (c.rebuilds) {
            EXPECT_NEAR(Placed().x, 8 * c.width / 2000.f, 1e-3) << c.width;
            EXPECT_NEAR(Placed().y, 8, 1e-4) << c.width;
        } else {
            EXPECT_EQ(Placed(), Vector3(100, 100, 3)) << c.width;
        }
    }
}

TEST_F(WorldCameraAnchorTest, MissingCameraIsReportedOnceAndNothingMoves) {
    // The camera is taken away before the first step, so the object still has its scene position,
    // which is none of the nine anchor points. The second step shows that the error is not
    // repeated.
    SetField(*anchor, "_camera", Handle<Camera>());
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"WorldCameraAnchor on Pinned: _camera is not set"});
    EXPECT_EQ(Placed(), Vector3(0.5f, 0.5f, 3));
}

}  // namespace
