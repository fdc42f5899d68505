/*
 * Checks how a camera maps between world, screen and viewport points, which rectangle it sees, and
 * which camera counts as the main one. A table of hand-worked cases fixes absolute positions in
 * both directions, and round trips then cover the rest of each screen. The other tests deal with
 * refused pixel sizes, unusable view sizes, and the order, tags and worlds that decide the main
 * camera. Tests that expect worked numbers give the camera a pixel size of its own, so these do
 * not hang on the platform's screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Scene2dTestSupport.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {

// EXPECT_NEAR fails when a value is NaN, so this also catches NaN results.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct ConversionCase {
    const char* name;
    int width, height;
    // Half the visible height in world units; the half width follows from the aspect, as in 5 ×
    // 1080 / 1920 = 2.8125.
    float size;
    Vector3 cameraPosition;
    float cameraRotation;
    Vector3 world;
    Vector3 screen;  // origin bottom-left, y up
};

// Portrait 1080 × 1920 with size 5 sees 2.8125 units to either side.
const ConversionCase CONVERSION_CASES[] = {
    {"PortraitCentre", 1080, 1920, 5, {}, 0, {0, 0, 0}, {540, 960, 0}},
    {"PortraitTopRight", 1080, 1920, 5, {}, 0, {2.8125f, 5, 0}, {1080, 1920, 0}},
    {"PortraitBottomLeft", 1080, 1920, 5, {}, 0, {-2.8125f, -5, 0}, {0, 0, 0}},
    {"PortraitTopLeft", 1080, 1920, 5, {}, 0, {-2.8125f, 5, 0}, {0, 1920, 0}},
    {"PortraitBeyondTheEdge", 1080, 1920, 5, {}, 0, {5.625f, 0, 0}, {1620, 960, 0}},
    {"LandscapeTopMiddle", 1920, 1080, 5, {}, 0, {0, 5, 0}, {960, 1080, 0}},
    {"LandscapeLeftMiddle", 1920, 1080, 5, {}, 0, {-80.0f / 9, 0, 0}, {0, 540, 0}},
    {"SquareSmallSize", 500, 500, 2, {}, 0, {1, -1, 0}, {375, 125, 0}},
    {"LargerSizeSeesMore", 500, 500, 8, {}, 0, {4, 4, 0}, {375, 375, 0}},
    {"MovedCameraCentre", 1000, 500, 2.5f, {10, -3, 0}, 0, {10, -3, 0}, {500, 250, 0}},
    {"MovedCameraTopRight", 1000, 500, 2.5f, {10, -3, 0}, 0, {15, -0.5f, 0}, {1000, 500, 0}},
    {"MovedCameraBottomLeft", 1000, 500, 2.5f, {10, -3, 0}, 0, {5, -5.5f, 0}, {0, 0, 0}},
    // A camera turned anticlockwise sees the world turned clockwise: what is above it is on the right.
    {"TurnedCameraAbove", 1000, 1000, 1, {}, 90, {0, 1, 0}, {1000, 500, 0}},
    {"TurnedMovedCameraLeft", 1000, 1000, 1, {2, 2, 0}, 90, {3, 2, 0}, {500, 0, 0}},
    // z is the distance from the camera plane.
    {"DepthFromCamera", 500, 500, 2, {0, 0, -10}, 0, {0, 0, 3}, {250, 250, 13}},
};

class CameraConversionTest : public scene2d_test::Scene2dTest,
                             public ::testing::WithParamInterface<ConversionCase> {
protected:
    Camera* MakeCamera(const ConversionCase& c) {
        SceneObject* o = Object("camera", c.cameraPosition, c.cameraRotation);
        auto* camera = o->AddComponent<Camera>();
        camera->orthographicSize = c.size;
        camera->SetPixelSizeOverride(c.width, c.height);
        return camera;
    }
};

// Worked case SquareSmallSize: size 2 shows 4 units over 500 pixels, or 125 pixels a unit, so (1,
// -1) lands at (250 + 125, 250 - 125) = (375, 125). TurnedMovedCameraLeft: (3, 2) is one unit
// right of the camera, which its 90 degree turn makes one unit down, the middle of the bottom
// edge.
TEST_P(CameraConversionTest, MapsWorldToScreenAndBack) {
    const ConversionCase& c = GetParam();
    Camera* camera = MakeCamera(c);
    EXPECT_FLOAT_EQ(camera->Aspect(), static_cast<float>(c.width) / c.height);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    // Viewport coordinates run from 0 to 1 across the screen, while z stays the distance in world
    // units.
    Vector3 viewport{c.screen.x / c.width, c.screen.y / c.height, c.screen.z};
    // Tighter than the default, because here 1 spans the whole screen: 1e-5 of 1920 pixels is
    // about 0.02 pixels.
    ExpectNear(camera->WorldToViewportPoint(c.world), viewport, 1e-5f);
    ExpectNear(camera->ViewportToWorldPoint(viewport), c.world);
}

// Both orders of conversion are tried. Errors that cancel out would pass here, which is why the
// table above has to fix absolute values.
TEST_P(CameraConversionTest, RoundTripsOverTheWholeScreen) {
    const ConversionCase& c = GetParam();
    Camera* camera = MakeCamera(c);
    for (float fx : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f}) {
        for (float fy : {0.0f, 0.31f, 0.5f, 1.0f}) {
            Vector3 screen{fx * c.width, fy * c.height, 4};
            ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen);
            Vector3 world = camera->ViewportToWorldPoint({fx, fy, 0});
            ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraConversionTest, ::testing::ValuesIn(CONVERSION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using CameraTest = scene2d_test::Scene2dTest;

TEST_F(CameraTest, ViewRectCoversWhatTheScreenShows) {
    SceneObject* o = Object("camera", {1, 2, 0});
    auto* camera = o->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->SetPixelSizeOverride(1080, 1920);
    // Centre (1, 2) less half width 2.8125 and half height 5 gives the lower left corner.
    EXPECT_EQ(camera->ViewRect(), Rect(1 - 2.8125f, -3, 5.625f, 10));
    EXPECT_FLOAT_EQ(camera->HalfWidth(), 2.8125f);
    // For a 200 × 100 screen the aspect is 2, so the half width is 10 around x = 1.
    EXPECT_EQ(camera->ViewRect({200, 100}), Rect(-9, -3, 20, 10));
    // Turned a quarter, the box around the view is lying down.
    o->GetTransform().SetLocalRotation(90);
    Rect turned = camera->ViewRect();
    EXPECT_NEAR(turned.x, 1 - 5, 1e-4);
    EXPECT_NEAR(turned.y, 2 - 2.8125f, 1e-4);
    EXPECT_NEAR(turned.width, 10, 1e-4);
    EXPECT_NEAR(turned.height, 5.625f, 1e-4);
}

TEST_F(CameraTest, ScreenSizeComesFromThePlatformUnlessOverridden) {
    auto* camera = Object("camera")->AddComponent<Camera>();
    EXPECT_EQ(camera->PixelWidth(), Platform::ScreenWidth());
    EXPECT_EQ(camera->PixelHeight(), Platform::ScreenHeight());
    camera->SetPixelSizeOverride(300, 200);
    EXPECT_EQ(camera->PixelWidth(), 300);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.5f);

    LogCapture log;
    camera->SetPixelSizeOverride(0, 200);
    camera->SetPixelSizeOverride(300, -1);
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        (std::vector<std::string>{"Camera on object 'camera': a screen of 0 x 200 pixels is refused",
                                  "Camera on object 'camera': a screen of 300 x -1 pixels is refused"}));
    // A refused size leaves the earlier override in force as a whole.
    EXPECT_EQ(camera->PixelWidth(), 300);
    EXPECT_EQ(camera->PixelHeight(), 200);
    camera->ClearPixelSizeOverride();
    EXPECT_EQ(camera->PixelHeight(), Platform::ScreenHeight());
}

TEST_F(CameraTest, AnUnusableSizeSeesEverythingAtItsCentreWithoutNaN) {
    SceneObject* o = Object("camera", {3, 4, 0});
    auto* camera = o->AddComponent<Camera>();
    camera->SetPixelSizeOverride(400, 800);
    // With no usable size the world point maps to the middle of the 400 × 800 screen and the
    // screen point to the camera's own position.
    for (float size : {0.0f, -2.0f, std::nanf("")}) {
        camera->orthographicSize = size;
        ExpectNear(camera->WorldToScreenPoint({10, 10, 0}), {200, 400, 0});
        ExpectNear(camera->ScreenToWorldPoint({0, 0, 0}), {3, 4, 0});
        EXPECT_EQ(camera->ViewRect(), Rect(3, 4, 0, 0));
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* untagged = Object("other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);

    SceneObject* a = Object("a");
    a->SetTag("MainCamera");
    auto* first = a->AddComponent<Camera>();
    SceneObject* b = Object("b");
    b->SetTag("MainCamera");
    auto* second = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);  // enabled again, it now comes after the second
    EXPECT_EQ(Camera::Main(), second);
    // Deactivating the object takes its camera out as disabling the camera does.
    b->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    // A tag can change after the camera was enabled.
    a->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    a->SetTag("MainCamera");

    // A chosen main camera wins while it exists, tagged or not.
    Camera::SetMain(untagged);
    EXPECT_EQ(Camera::Main(), untagged);
    world.Destroy(untagged->GetSceneObject());
    world.Step(0.016);
    // The chosen camera went with its object, so tag and order decide again; `b` is still
    // inactive, which leaves `first`.
    EXPECT_EQ(Camera::Main(), first);

    world.Destroy(a);
    EXPECT_EQ(Camera::Main(), nullptr);  // being destroyed already
    world.Step(0.016);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, CamerasOfAnotherWorldAreNotMain) {
    SceneObject* o = Object("camera");
    o->SetTag("MainCamera");
    auto* camera = o->AddComponent<Camera>();
    {
        // A new world becomes the current one and Main looks only there; when it goes out of scope
        // the fixture's world is current again.
        World other;
        EXPECT_EQ(Camera::Main(), nullptr);
    }
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(CameraTest, AFramingMarkerStillAnswersWhenDisabledOrInactive) {
    SceneObject* group = Object("group", {2, 0, 0});
    SceneObject* marker = Object("marker", {1, 3, 0}, 0, {1, 1, 1}, group);
    marker->SetTag("MainCamera");
    auto* camera = marker->AddComponent<Camera>();
    camera->orthographicSize = 3.5f;
    camera->SetEnabled(false);
    marker->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    // The argument `true` lets the search reach the inactive child.
    Camera* found = group->GetComponentInChildren<Camera>(true);
    ASSERT_EQ(found, camera);
    EXPECT_FLOAT_EQ(found->orthographicSize, 3.5f);
    EXPECT_EQ(found->GetTransform().Position(), Vector3(3, 3, 0));
    found->SetPixelSizeOverride(100, 200);
    // Size 3.5 on 100 × 200 pixels gives a half width of 1.75 around the marker's world position
    // (2 + 1, 3).
    EXPECT_EQ(found->ViewRect(), Rect(3 - 1.75f, -0.5f, 3.5f, 7));
    ExpectNear(found->ScreenToWorldPoint({50, 100, 0}), {3, 3, 0});
}

}  // namespace
