// Frames of a world drawn as the frame loop draws them (the world, then the screen overlays): a
// frame where nothing changed runs no draw, and a change of any kind is drawn.
#include "engine/app/FrameDrawer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "engine/EngineClasses.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/render/Sprite.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "support/FreshProcess.h"

using namespace engine;

namespace {

// One screen size for the device, the canvas and the camera, so that a canvas unit and a device
// pixel agree.
constexpr int W = 200, H = 160;

std::shared_ptr<Sprite> Solid(int w, int h, Color32 colour) {
    SpriteDef def;
    // Matches the scale of the camera in SetUp: an image of 30 by 30 pixels is 3 units wide and
    // covers 30 pixels on the screen.
    def.pixelsPerUnit = 10;
    return Sprite::FromImage(std::make_shared<Image>(w, h, colour), def);
}

// A camera over an opaque background sprite that fills the screen, a sprite on it, and a canvas
// with a panel and a label.
class FrameDrawerTest : public test::FreshProcess {
protected:
    void SetUp() override {
        RegisterEngineClasses();
        // The override is static and not part of the world, so TearDown takes it back.
        Canvas::SetScreenSizeOverride(Vector2(W, H));
        SceneObject* eye = world.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        // The orthographic size is half the height of the view: 160 / 20 = 8 units, so 16 units
        // fill 160 pixels.
        camera->orthographicSize = H / 20.0f;  // ten pixels a unit
        camera->backgroundColor = {0.2f, 0.2f, 0.3f, 1};
        background = world.CreateObject("Background")->AddComponent<SpriteRenderer>();
        // Ten pixels wider than the screen on each side, and fully opaque. Both matter: a gap at
        // an edge or any transparency would let the camera's fill show, and the count of executed
        // draws in the first test would no longer hold.
        background->sprite = Solid(W + 20, H + 20, {90, 140, 200, 255});
        background->sortingOrder = -10;
        sprite = world.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
        sprite->sprite = Solid(30, 30, {230, 30, 30, 255});

        SceneObject* canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        panel = Element("Panel", canvasObject, {10, 10, 80, 30})->AddComponent<UiImage>();
        // Slightly transparent, so the panel's pixels also depend on what was drawn beneath it.
        panel->color = {0.1f, 0.8f, 0.2f, 0.8f};
        label = Element("Label", canvasObject, {10, 100, 150, 40})->AddComponent<Text>();
        label->text = "Hello";
        label->fontSize = 16;
        label->color = Color::White();
        device = RenderDevice::CreateHeadless(W, H);
        // A fatal failure here keeps the test body from running with a null device.
        ASSERT_NE(device, nullptr);
    }

    void TearDown() override {
        // Overlays are registered outside the world and would otherwise be drawn in later tests
        // too.
        for (int id : overlays) ScreenOverlays::Remove(id);
        Camera::SetMain(nullptr);
        Canvas::SetScreenSizeOverride(std::nullopt);
    }

    SceneObject* Element(const char* name, SceneObject* parent, Rect r) {
        SceneObject* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        // With both anchors and the pivot at the same corner, the anchored position is the plain
        // offset from the parent's corner and the size delta is the size itself, so `r` can be
        // given in pixels.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({r.x, r.y});
        rt->SetSizeDelta({r.width, r.height});
        return o;
    }

    // One frame of the loop on `target`.
    static void DrawFrame(World& world, FrameDrawer& drawer, RenderDevice& target) {
        // The order matters: overlays lie over the world and so come after it, and the tests read
        // the frame's statistics and pixels only once EndFrame has been called.
        target.BeginFrame(Color::Black());
        drawer.Draw(world, target);
        ScreenOverlays::DrawAll(target);
        target.EndFrame();
    }

    void Step() {
        world.Step(1.0 / 60);
        DrawFrame(world, drawer, *device);
    }

    // The same world drawn on a device that has drawn nothing before.
    Image DrawnAfresh() {
        // A new device and a new drawer have no earlier frame to build on, so this picture is the
        // reference for what the world should look like now. The world is not stepped, which keeps
        // both pictures at the same moment.
        auto fresh = RenderDevice::CreateHeadless(W, H);
        FrameDrawer freshDrawer;
        DrawFrame(world, freshDrawer, *fresh);
        auto frame = fresh->CaptureFrame();
        return frame ? *frame : Image();
    }

    Image Captured() {
        auto frame = device->CaptureFrame();
        return frame ? *frame : Image();
    }

    World world;
    Camera* camera = nullptr;
    SpriteRenderer* background = nullptr;
    SpriteRenderer* sprite = nullptr;
    UiImage* panel = nullptr;
    Text* label = nullptr;
    std::unique_ptr<RenderDevice> device;
    FrameDrawer drawer;
    std::vector<int> overlays;
};

TEST_F(FrameDrawerTest, AWorldAtRestRunsNoDrawAndTheCameraFillAndClearAreNeverDrawn) {
    Step();
    const RenderDevice::FrameStats first = device->LastFrameStats();
    EXPECT_FALSE(first.skipped);
    EXPECT_FALSE(first.cleared);
    // The camera's fill lies under the background that covers the screen.
    EXPECT_EQ(first.executed, first.recorded - 1);
    const Image shown = Captured();
    EXPECT_EQ(shown, DrawnAfresh());
    for (int i = 0; i < 3; ++i) {
        Step();
        EXPECT_TRUE(device->LastFrameStats().skipped) << "frame " << i;
        EXPECT_EQ(device->LastFrameStats().executed, 0);
    }
    // Skipped frames must leave the last picture in place, not an empty one.
    EXPECT_EQ(Captured(), shown);
}

// One case: a label, which also becomes the test's name, and the edit made between two frames. The
// edit takes the base fixture because the derived one is declared further down; the cases cast to
// it, which is valid since only tests of that fixture run them.
struct WorldChange {
    const char* what;
    std::function<void(FrameDrawerTest&)> change;
};

class FrameDrawerChangeTest : public FrameDrawerTest, public ::testing::WithParamInterface<WorldChange> {
public:
    // For the cases, which are not members.
    SpriteRenderer* Moving() { return sprite; }
    UiImage* Panel() { return panel; }
    Text* Label() { return label; }
    Camera* Eye() { return camera; }
    // The id is kept so that TearDown can remove the overlay.
    void AddOverlay(ScreenOverlays::Drawer d) { overlays.push_back(ScreenOverlays::Add(std::move(d))); }
};

TEST_P(FrameDrawerChangeTest, IsDrawnWithThePixelsOfAFreshDevice) {
    // The first step draws and the second is skipped. That proves the world is at rest, so a draw
    // after the edit can only be due to the edit.
    Step();
    Step();
    ASSERT_TRUE(device->LastFrameStats().skipped);
    GetParam().change(*this);
    Step();
    EXPECT_FALSE(device->LastFrameStats().skipped);
    EXPECT_GT(device->LastFrameStats().executed, 0);
    // Equality with a fresh device shows that no pixels of the earlier frame are left, for example
    // at the place a sprite has moved away from.
    EXPECT_EQ(Captured(), DrawnAfresh());
    // One frame has to take in the change completely; drawing again here would mean that the
    // drawer keeps seeing a difference.
    Step();
    EXPECT_TRUE(device->LastFrameStats().skipped) << "the world is at rest again";
}

const WorldChange WORLD_CHANGES[] = {
    {"a moved sprite", [](FrameDrawerTest& t) {
         static_cast<FrameDrawerChangeTest&>(t).Moving()->GetTransform().SetLocalPosition({2, 1, 0});
     }},
    {"a turned sprite", [](FrameDrawerTest& t) {
         static_cast<FrameDrawerChangeTest&>(t).Moving()->GetTransform().SetLocalRotation(30);
     }},
    {"a sprite's colour", [](FrameDrawerTest& t) {
         static_cast<FrameDrawerChangeTest&>(t).Moving()->color = {1, 1, 0, 1};
     }},
    {"a hidden sprite", [](FrameDrawerTest& t) {
         // A change that only takes a draw away: the background has to be painted again where the
         // sprite was.
         static_cast<FrameDrawerChangeTest&>(t).Moving()->GetSceneObject()->SetActive(false);
     }},
    {"another picture", [](FrameDrawerTest& t) {
         // Same size and place as before, so only the picture itself tells the two frames apart.
         static_cast<FrameDrawerChangeTest&>(t).Moving()->sprite = Solid(30, 30, {30, 30, 230, 255});
     }},
    {"a panel's colour", [](FrameDrawerTest& t) {
         static_cast<FrameDrawerChangeTest&>(t).Panel()->color = {0.8f, 0.1f, 0.2f, 1};
     }},
    {"a text", [](FrameDrawerTest& t) { static_cast<FrameDrawerChangeTest&>(t).Label()->SetText("World"); }},
    {"the camera's background", [](FrameDrawerTest& t) {
         // Under the background sprite: nothing shows, yet the frame is drawn again.
         static_cast<FrameDrawerChangeTest&>(t).Eye()->backgroundColor = {1, 0, 0, 1};
     }},
    {"an overlay over the screen", [](FrameDrawerTest& t) {
         // Overlays are drawn after FrameDrawer has finished with the world, so this case checks
         // that a change outside the world also ends the skipping.
         static_cast<FrameDrawerChangeTest&>(t).AddOverlay(
             [](RenderDevice& d) { d.DrawFilledRect({0, 0, W, H}, {0, 0, 0, 0.6f}); });
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, FrameDrawerChangeTest, ::testing::ValuesIn(WORLD_CHANGES),
                         [](const ::testing::TestParamInfo<WorldChange>& info) {
                             // A test name in GoogleTest may hold only letters, digits and
                             // underscores and must be unique, so "a moved sprite" becomes
                             // "amovedsprite". Two labels that differ only in spaces or
                             // punctuation would clash.
                             std::string name;
                             for (char c : std::string(info.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
