/*
 * Checks that the SafeArea component on a canvas fits the anchors of its child named "SafeArea" to
 * the usable part of the screen, and keeps them fitted when the screen changes. Each test sets a
 * screen, loads a scene from text and wakes it, which applies the area for the first time; later
 * changes are seen only when the world steps. The components share a static list, helpers, and a
 * static event, so what one canvas does can depend on the others.
 */
#include <gtest/gtest.h>

#include "ScreenfitSupport.h"
#include "engine/EngineClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/GameClasses.h"
#include "game/screenfit/SafeArea.h"
#include "support/FreshProcess.h"

using namespace engine;
using screenfit_test::Screen;
using screenfit_test::UseScreen;

namespace {

const char* CANVAS_SCENE = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "SafeArea"}],
   "children": [{"name": "SafeArea", "components": [{"type": "RectTransform"}]}]}
]})";

class SafeAreaTest : public test::FreshProcess {
protected:
    void SetUp() override {
        // The scene text names its components by type, so both sets of classes have to be
        // registered before Load builds anything.
        RegisterEngineClasses();
        game::RegisterGameClasses();
    }
    SceneObject* Load(const char* text) {
        SceneLoadResult r = SceneFile::Build(world, text, "canvas.json", false);
        EXPECT_TRUE(r.ok) << r.error;
        for (SceneObject* root : r.roots) world.Wake(*root);
        return r.roots.front();
    }
    static RectTransform* Inner(SceneObject* canvas) {
        return canvas->GetTransform().Find("SafeArea")->GetSceneObject()->GetComponent<RectTransform>();
    }

    World world;
    LogCapture log;
};

// The area is measured from the bottom left corner and divided by the screen size. With 110 pixels
// lost at the top and 60 at the bottom of 2400, it starts at y = 60 and is 2400 - 110 - 60 = 2230
// high, so the anchors run from 60 / 2400 = 0.025 to 2290 / 2400.
TEST_F(SafeAreaTest, TheSafeAreaChildSpansTheSafePartOfTheScreen) {
    struct Case {
        const char* name;
        DeviceProfile screen;
        Vector2 min, max;
        const char* logged;
    };
    const Case cases[] = {
        {"plain phone",
         Screen(1080, 1920),
         {0, 0},
         {1, 1},
         "(x:0.00, y:0.00, width:1080.00, height:1920.00)"},
        {"top notch and gesture bar",
         Screen(1080, 2400, 110, 60),
         {0, 0.025f},
         {1, 2290.f / 2400},
         "(x:0.00, y:60.00, width:1080.00, height:2230.00)"},
        {"landscape, notch left",
         Screen(2400, 1080, 0, 0, 90, 0),
         {90.f / 2400, 0},
         {1, 1},
         "(x:90.00, y:0.00, width:2310.00, height:1080.00)"},
    };
    for (const Case& c : cases) {
        UseScreen(c.screen);
        // The list is static and outlives a canvas, so it is emptied to make this case's component
        // the first one in it. The log is cleared too, or a line from an earlier case could
        // satisfy the check.
        game::SafeArea::helpers.clear();
        log.Clear();
        SceneObject* canvas = Load(CANVAS_SCENE);
        RectTransform* inner = Inner(canvas);
        EXPECT_NEAR(inner->AnchorMin().x, c.min.x, 1e-5) << c.name;
        EXPECT_NEAR(inner->AnchorMin().y, c.min.y, 1e-5) << c.name;
        EXPECT_NEAR(inner->AnchorMax().x, c.max.x, 1e-5) << c.name;
        EXPECT_NEAR(inner->AnchorMax().y, c.max.y, 1e-5) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.logged)) << c.name;
        world.DestroyImmediate(canvas);
    }
}

TEST_F(SafeAreaTest, ACanvasWithoutTheChildReportsItOnceAndOtherwiseDoesNothing) {
    UseScreen(Screen(1080, 2400, 110, 60));
    SceneObject* canvas = Load(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "SafeArea"}],
       "children": [{"name": "Panel", "components": [{"type": "RectTransform"}]}]}]})");
    UseScreen(Screen(1080, 2400, 100, 0));
    world.Step(0.02);
    world.Step(0.02);
    // Comparing the whole list proves the message came once, although the screen changed and two
    // frames ran after loading.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"SafeArea missing"});
    RectTransform* panel =
        canvas->GetTransform().Find("Panel")->GetSceneObject()->GetComponent<RectTransform>();
    EXPECT_EQ(panel->AnchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(log.Count(LogLevel::Info), 0);
}

// One step must update both canvases: with 120 of 2400 pixels gone at the top, each upper anchor
// drops to 2280 / 2400 = 0.95. The event stays silent because only the insets changed.
TEST_F(SafeAreaTest, TheFirstComponentReappliesEveryoneWhenTheSafeAreaChanges) {
    UseScreen(Screen(1080, 2400));
    SceneObject* first = Load(CANVAS_SCENE);
    SceneObject* second = Load(CANVAS_SCENE);
    ASSERT_EQ(game::SafeArea::helpers.size(), 2u);
    int raised = 0;
    game::SafeArea::OnResolutionOrOrientationChanged.AddListener([&] { ++raised; });

    UseScreen(Screen(1080, 2400, 120, 0));  // a notch appears, same size and orientation
    world.Step(0.02);
    for (SceneObject* canvas : {first, second})
        EXPECT_NEAR(Inner(canvas)->AnchorMax().y, 2280.f / 2400, 1e-5) << canvas->Name();
    EXPECT_EQ(raised, 0);
    world.Step(0.02);
    EXPECT_EQ(raised, 0);  // nothing changed since
}

TEST_F(SafeAreaTest, ResolutionAndOrientationChangesRaiseTheEventOnce) {
    UseScreen(Screen(1080, 1920));
    Load(CANVAS_SCENE);
    int raised = 0;
    // Added after loading, so the first application is not counted. The counter is captured by
    // reference and has to outlive every step that may raise the event.
    game::SafeArea::OnResolutionOrOrientationChanged.AddListener([&] { ++raised; });
    struct Case {
        const char* name;
        DeviceProfile screen;
        // A running total, not a count per case: each case starts from the screen the previous one
        // left, so their order matters.
        int raisedAfter;
    };
    DeviceProfile desktopWide = Screen(1920, 1080);
    desktopWide.mobile = false;
    DeviceProfile desktopWider = Screen(2560, 1080);
    desktopWider.mobile = false;
    const Case cases[] = {
        {"bigger phone", Screen(1440, 2560), 1}, {"same again", Screen(1440, 2560), 1},
        {"turned phone", Screen(2560, 1440), 2},  // orientation records the resolution too: once
        {"desktop window", desktopWide, 3},      {"desktop resized", desktopWider, 4},
    };
    for (const Case& c : cases) {
        UseScreen(c.screen);
        world.Step(0.02);
        EXPECT_EQ(raised, c.raisedAfter) << c.name;
    }
}

TEST_F(SafeAreaTest, DestroyedComponentsLeaveTheListAndTheNextOneWatches) {
    UseScreen(Screen(1080, 2400));
    SceneObject* first = Load(CANVAS_SCENE);
    SceneObject* second = Load(CANVAS_SCENE);
    // The first component is the one that watches the screen. Once the step has completed its
    // removal, the second must take over, or the new bottom inset of 80 pixels would go unnoticed.
    world.Destroy(first);
    world.Step(0.02);
    ASSERT_EQ(game::SafeArea::helpers.size(), 1u);
    UseScreen(Screen(1080, 2400, 0, 80));
    world.Step(0.02);
    EXPECT_NEAR(Inner(second)->AnchorMin().y, 80.f / 2400, 1e-5);
}

}  // namespace
