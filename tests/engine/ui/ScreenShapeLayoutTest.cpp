// An object switched between its designed (portrait) layout and a landscape one by the screen's
// aspect, at wake-up and when the screen turns while the scene runs.
#include "engine/ui/ScreenShapeLayout.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineClasses.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The screen size override is static state of Canvas and outlives the test's world, so it is set
// to a portrait 900 × 1600 before each test and removed afterwards. Without the removal, later
// tests in the same program would lay out against the last size used here.
class ScreenShapeLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineClasses();
        Screen(900, 1600);
    }
    void TearDown() override { engine::Canvas::SetScreenSizeOverride(std::nullopt); }
    static void Screen(float w, float h) { engine::Canvas::SetScreenSizeOverride(Vector2(w, h)); }

    engine::World _world;
};

void ExpectVec(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(ScreenShapeLayoutTest, TakesTheLandscapeRectOnlyOnScreensWiderThanHighAndGivesTheDesignedOneBack) {
    engine::SceneObject* canvas = _world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The object is created dormant so that its designed rect and the layout's landscape values
    // are in place before Wake applies the screen's shape for the first time.
    engine::SceneObject* column = _world.CreateDormantObject("Column", canvas, false);
    auto& r = engine::RectTransform::Ensure(*column);
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({1, 0});
    r.SetPivot({0.5f, 0});
    r.SetAnchoredPosition({0, 10});
    r.SetSizeDelta({-20, 236});
    auto* layout = column->AddComponent<engine::ScreenShapeLayout>();
    // This flag puts the rect under the layout's control; the list, scaler, position and scale
    // parts have flags of their own in the tests below.
    layout->rect = true;
    layout->landscapeAnchorMin = {0, 0};
    layout->landscapeAnchorMax = {0, 1};
    layout->landscapePivot = {0, 0.5f};
    layout->landscapeAnchoredPosition = {16, 0};
    layout->landscapeSizeDelta = {188, -32};

    struct Case {
        const char* what;
        Vector2 screen;
        bool landscape;
    };
    // The scene wakes on a portrait screen, then the window is resized through these shapes.
    const Case cases[] = {
        {"a 16:9 window", {1280, 720}, true},   {"a square window counts as portrait", {800, 800}, false},
        {"an ultra-wide window", {2560, 1080}, true}, {"a 4:3 window", {1024, 768}, true},
        {"back to a phone", {1080, 1920}, false},
    };
    // The screen is still the portrait one from SetUp, so waking must leave the designed rect
    // alone.
    _world.Wake(*column);
    EXPECT_FALSE(layout->IsLandscape());
    ExpectVec(r.AnchorMax(), {1, 0}, "designed at wake-up");
    // The cases form a sequence, each starting from the state the previous one left. Portrait to
    // landscape, landscape back to portrait, and ultra-wide to 4:3 without a change of layout are
    // covered this way. A change of screen size takes effect with the next Step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen(c.screen.x, c.screen.y);
        _world.Step(0.02);
        EXPECT_EQ(layout->IsLandscape(), c.landscape);
        ExpectVec(r.AnchorMin(), {0, 0}, "anchor min");
        ExpectVec(r.AnchorMax(), c.landscape ? Vector2{0, 1} : Vector2{1, 0}, "anchor max");
        ExpectVec(r.Pivot(), c.landscape ? Vector2{0, 0.5f} : Vector2{0.5f, 0}, "pivot");
        ExpectVec(r.AnchoredPosition(), c.landscape ? Vector2{16, 0} : Vector2{0, 10}, "position");
        ExpectVec(r.SizeDelta(), c.landscape ? Vector2{188, -32} : Vector2{-20, 236}, "size");
    }
}

TEST_F(ScreenShapeLayoutTest, LaysAListOutAlongTheStepOfTheLayoutIncludingEntriesAddedAfterItWoke) {
    engine::SceneObject* canvas = _world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* window = _world.CreateObject("Window", canvas);
    // The scroll view is on the panel's parent, not on the panel that carries the layout. The
    // layout has to reach up to it to exchange the scrolling axes.
    auto* scroll = window->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    engine::SceneObject* panel = _world.CreateDormantObject("Panel", window, false);
    auto& panelRect = engine::RectTransform::Ensure(*panel);
    panelRect.SetAnchorMin({0, 0.5f});
    panelRect.SetAnchorMax({0, 0.5f});
    // Builds an entry as designed for portrait: anchored to the middle of the left edge, with x as
    // its place in the row. It is used both before and after the layout wakes.
    auto addButton = [&](float x) {
        engine::SceneObject* b = _world.CreateObject("Button", panel);
        auto& br = engine::RectTransform::Ensure(*b);
        br.SetAnchorMin({0, 0.5f});
        br.SetAnchorMax({0, 0.5f});
        br.SetAnchoredPosition({x, 0});
        return &br;
    };
    // Two designed entries, 168 apart.
    engine::RectTransform* buttons[4] = {addButton(84), addButton(252)};
    // The layout is added after the two designed entries, so at wake-up it finds children from
    // which a step of 252 - 84 = 168 can be told.
    auto* layout = panel->AddComponent<engine::ScreenShapeLayout>();
    layout->list = true;
    layout->landscapeChildAnchor = {0.5f, 1};
    layout->landscapeChildPivot = {0.5f, 0.5f};
    layout->landscapeFirstChildPosition = {0, -84};
    layout->landscapeStep = {0, -168};
    layout->landscapeScrollHorizontal = false;
    layout->landscapeScrollVertical = true;
    // The screen turns before the wake-up, so this layout goes into landscape at once and still
    // has to know the designed row for the way back.
    Screen(1280, 720);
    _world.Wake(*panel);
    // The list's owner adds two more after the layout woke, placed by the designed step.
    buttons[2] = addButton(420);
    // Both late entries arrive with portrait anchors and x positions, 420 = 84 + 2 × 168 and 588 =
    // 84 + 3 × 168, while the list is already in landscape. The following Step has to pick them
    // up.
    buttons[3] = addButton(588);
    _world.Step(0.02);

    ASSERT_TRUE(layout->IsLandscape());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectVec(buttons[i]->AnchorMin(), {0.5f, 1}, "anchor");
        // The entries run downwards from the first position: -84, -252, -420 and -588.
        ExpectVec(buttons[i]->AnchoredPosition(), {0, -84.f - 168.f * static_cast<float>(i)}, "position");
    }
    ExpectVec(panelRect.SizeDelta(), {0, 4 * 168}, "one step per entry, down the list");
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_TRUE(scroll->vertical);

    // A hidden entry takes no room; turning back restores the designed row.
    buttons[3]->GetSceneObject()->SetActive(false);
    // The entry is hidden before the turn, so one Step handles both changes. The panel's length
    // then counts three entries, 3 × 168 = 504.
    Screen(1080, 1920);
    _world.Step(0.02);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectVec(buttons[i]->AnchorMin(), {0, 0.5f}, "anchor");
        // The loop includes the hidden entry: it takes no room in the panel's size but still gets
        // its designed place at 588, ready to be shown again.
        ExpectVec(buttons[i]->AnchoredPosition(), {84.f + 168.f * static_cast<float>(i), 0}, "position");
    }
    ExpectVec(panelRect.SizeDelta(), {3 * 168, 0}, "the shown entries only");
    EXPECT_TRUE(scroll->horizontal);
    EXPECT_FALSE(scroll->vertical);
}

TEST_F(ScreenShapeLayoutTest, SwitchesScalerCameraPictureAndPlacementAndTellsWhenItDid) {
    // The scaler, camera, sprite renderer and layout share one root object, so a single layout has
    // to switch them together. It stays dormant until the portrait and landscape values are both
    // set.
    engine::SceneObject* root = _world.CreateDormantObject("Root", nullptr, false);
    root->GetTransform().SetLocalPosition({0, 0.2f, -10});
    root->GetTransform().SetLocalScale({1.1111f, 1.1111f, 1});
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    auto* camera = root->AddComponent<engine::Camera>();
    camera->orthographicSize = 8;
    auto* renderer = root->AddComponent<engine::SpriteRenderer>();
    auto portrait = engine::Sprite::FromImage(std::make_shared<engine::Image>(9, 16));
    auto wide = engine::Sprite::FromImage(std::make_shared<engine::Image>(16, 9));
    renderer->sprite = portrait;
    auto* layout = root->AddComponent<engine::ScreenShapeLayout>();
    layout->scaler = true;
    layout->landscapeReferenceResolution = {1920, 1080};
    layout->landscapeMatchWidthOrHeight = 1;
    // The camera size and the picture are switched without a flag being set here, unlike the
    // scaler, position and scale.
    layout->landscapeOrthographicSize = 8.5f;
    layout->landscapeSprite = wide;
    layout->position = true;
    layout->landscapePosition = {0, 2.7f, -10};
    layout->scale = true;
    layout->landscapeScale = {2.2222f, 2.2222f, 1};

    int switched = 0;
    // The event belongs to the class, not to this layout, and the listener holds a reference to
    // the local counter. It must therefore be removed before the test returns, or a later switch
    // would write to a dead variable.
    const engine::ListenerId listener = engine::ScreenShapeLayout::OnLayoutSwitched().AddListener([&] { ++switched; });
    // Used after waking and again after turning back, so that the return is compared with exactly
    // the designed values.
    auto expectPortrait = [&] {
        ExpectVec(scaler->referenceResolution, {1080, 1920}, "reference");
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
        EXPECT_EQ(renderer->sprite, portrait);
        EXPECT_FLOAT_EQ(root->GetTransform().LocalPosition().y, 0.2f);
        EXPECT_FLOAT_EQ(root->GetTransform().LocalScale().x, 1.1111f);
    };
    _world.Wake(*root);
    _world.Step(0.02);
    expectPortrait();
    EXPECT_EQ(switched, 0) << "nothing was placed by another layout yet";

    Screen(1280, 720);
    _world.Step(0.02);
    // The second Step on the same screen size checks that the switch is announced once and not
    // repeated each frame.
    _world.Step(0.02);
    ExpectVec(scaler->referenceResolution, {1920, 1080}, "reference");
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.5f);
    EXPECT_EQ(renderer->sprite, wide);
    EXPECT_FLOAT_EQ(root->GetTransform().LocalPosition().y, 2.7f);
    EXPECT_FLOAT_EQ(root->GetTransform().LocalScale().x, 2.2222f);
    EXPECT_EQ(switched, 1) << "one switch, one announcement";

    Screen(1024, 768);  // still landscape: nothing to do
    _world.Step(0.02);
    EXPECT_EQ(switched, 1);

    // Turning back to portrait is a switch as well, so the count goes to 2.
    Screen(1536, 2048);
    _world.Step(0.02);
    expectPortrait();
    EXPECT_EQ(switched, 2);
    engine::ScreenShapeLayout::OnLayoutSwitched().RemoveListener(listener);
}

}  // namespace
