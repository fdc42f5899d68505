#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "Scene2dTestSupport.h"
#include "engine/log/Log.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene2d/SceneRenderer.h"
#include "engine/scene2d/SpriteRenderer.h"

using namespace engine;
using scene2d_test::SolidSprite;

namespace {

const std::filesystem::path REFERENCES = std::filesystem::path(__FILE__).parent_path() / "reference";

constexpr Color32 RED{230, 30, 30, 255};
constexpr Color32 GREEN{30, 200, 60, 255};
constexpr Color32 BLUE{40, 60, 220, 255};
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 MAGENTA{220, 0, 220, 255};
constexpr Color32 CYAN{0, 220, 220, 255};
constexpr Color32 YELLOW{255, 255, 0, 255};
const Color BACKGROUND{0.1f, 0.1f, 0.2f, 1};
const Color32 BACKGROUND32 = Color32::FromColor(BACKGROUND);

// 40 × 20 pixels: the left half magenta, the right half cyan, to show turns and mirrors.
std::shared_ptr<Sprite> TwoToneSprite() {
    auto image = std::make_shared<Image>(40, 20, MAGENTA);
    image->FillRect(20, 0, 20, 20, CYAN);
    SpriteDef def;
    def.pixelsPerUnit = 10;
    return Sprite::FromImage(image, def);
}

std::string Describe(Color32 c) {
    return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}

// The device is 160 × 120 pixels and the camera's size 6, so one world unit is 10 pixels and the
// world point (x, y) lands on the device pixel (80 + 10 x, 60 − 10 y).
class SceneRendererTest : public scene2d_test::Scene2dTest {
protected:
    void SetUp() override {
        Scene2dTest::SetUp();
        device = RenderDevice::CreateHeadless(160, 120);
        ASSERT_NE(device, nullptr);
        SceneObject* eye = Object("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->orthographicSize = 6;
        camera->backgroundColor = BACKGROUND;
    }

    SpriteRenderer* Add(const char* name, std::shared_ptr<Sprite> sprite, Vector3 position, int order = 0,
                        float rotation = 0, Vector3 scale = Vector3::One()) {
        auto* r = Object(name, position, rotation, scale)->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingOrder = order;
        return r;
    }

    // Squares of 4 × 4 units overlapping in the middle, a turned tinted one, a mirrored and a
    // turned two-tone bar, and one far out of view.
    void BuildTestScene() {
        Add("red", SolidSprite(40, 40, RED, {0.5f, 0.5f}, 10), {-2, 0, 0}, 1);
        Add("green", SolidSprite(40, 40, GREEN, {0.5f, 0.5f}, 10), {0, 0, 0}, 5);
        // Lower order than green, but on a later layer.
        Add("blue", SolidSprite(40, 40, BLUE, {0.5f, 0.5f}, 10), {2, 1, 0}, 3)->sortingLayerName =
            "Foreground";
        Add("tinted", SolidSprite(20, 20, WHITE, {0.5f, 0.5f}, 10), {-5, -3, 0}, 0, 45)->color = {1, 1, 0, 1};
        Add("flipped", TwoToneSprite(), {5, -3, 0})->flipX = true;
        Add("turned", TwoToneSprite(), {5, 3, 0}, 0, 90);
        Add("mirrored", TwoToneSprite(), {-5, 3, 0}, 0, 0, {-1, 1, 1});
        Add("away", SolidSprite(40, 40, RED, {0.5f, 0.5f}, 10), {40, 0, 0});
    }

    Image RenderFrame(int* drawn = nullptr) {
        device->BeginFrame(Color::Black());
        int n = renderer.Render(*device);
        if (drawn) *drawn = n;
        auto frame = device->CaptureFrame();
        device->EndFrame();
        return frame ? *frame : Image();
    }

    std::unique_ptr<RenderDevice> device;
    Camera* camera = nullptr;
    SceneRenderer renderer;
};

struct PixelCheck {
    const char* what;
    int x, y;
    Color32 expected;
};

const PixelCheck PIXEL_CHECKS[] = {
    {"background", 5, 5, BACKGROUND32},
    {"red alone", 50, 60, RED},
    {"green over red (order 5 over 1)", 70, 60, GREEN},
    {"blue over green (later layer)", 90, 60, BLUE},
    {"green below blue's lower edge", 90, 75, GREEN},
    {"tint", 30, 90, YELLOW},
    {"turned tip beyond the unturned square", 30, 77, YELLOW},
    {"unturned corner cut off by the turn", 39, 81, BACKGROUND32},
    {"flipX puts the right half on the left", 115, 90, CYAN},
    {"flipX puts the left half on the right", 145, 90, MAGENTA},
    {"turned anticlockwise: the right half on top", 130, 15, CYAN},
    {"turned anticlockwise: the left half below", 130, 45, MAGENTA},
    {"negative scale mirrors", 15, 30, CYAN},
    {"negative scale mirrors, other half", 45, 30, MAGENTA},
};

TEST_F(SceneRendererTest, DrawsTheSceneSortedTintedTurnedAndFlipped) {
    BuildTestScene();
    int drawn = 0;
    Image frame = RenderFrame(&drawn);
    ASSERT_EQ(frame.Width(), 160);
    EXPECT_EQ(drawn, 7);  // all but the one out of view
    for (const PixelCheck& c : PIXEL_CHECKS)
        EXPECT_EQ(frame.At(c.x, c.y), c.expected) << c.what << ": " << Describe(frame.At(c.x, c.y));

    ImageTolerance tolerance;
    tolerance.maxFractionOver = 0.01;  // edges of the turned sprites may fall a pixel either way
    auto result = ImageCompare::MatchReference(frame, REFERENCES / "SceneRender.png", tolerance);
    EXPECT_TRUE(result.passed) << result.message;
}

TEST_F(SceneRendererTest, MovingTheCameraOrChangingItsSizeMovesTheScene) {
    Add("green", SolidSprite(40, 40, GREEN, {0.5f, 0.5f}, 10), {0, 0, 0});
    camera->GetTransform().SetPosition({-2, 0, 0});  // the square moves 20 pixels right
    Image frame = RenderFrame();
    EXPECT_EQ(frame.At(102, 60), GREEN);
    EXPECT_EQ(frame.At(78, 60), BACKGROUND32);
    // 20 pixels per unit: the square covers x 80 to 160 and y 20 to 100.
    camera->orthographicSize = 3;
    frame = RenderFrame();
    EXPECT_EQ(frame.At(158, 22), GREEN);
    EXPECT_EQ(frame.At(82, 98), GREEN);
    EXPECT_EQ(frame.At(78, 60), BACKGROUND32);
    EXPECT_EQ(frame.At(120, 102), BACKGROUND32);
}

TEST_F(SceneRendererTest, WithoutAMainCameraTheFrameIsLeftAlone) {
    BuildTestScene();
    camera->GetSceneObject()->SetTag("Untagged");
    int drawn = -1;
    Image frame = RenderFrame(&drawn);
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(frame.At(70, 60), (Color32{0, 0, 0, 255}));

    // Any camera can still be drawn from on purpose, a disabled marker too.
    camera->SetEnabled(false);
    device->BeginFrame(Color::Black());
    EXPECT_EQ(renderer.Render(*device, *camera), 7);
    auto captured = device->CaptureFrame();
    device->EndFrame();
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->At(70, 60), GREEN);
}

TEST_F(SceneRendererTest, ACameraWithoutAUsableSizeDrawsOnlyItsBackgroundAndSaysSoOnce) {
    BuildTestScene();
    LogCapture log;
    camera->orthographicSize = 0;
    int drawn = -1;
    Image frame = RenderFrame(&drawn);
    RenderFrame();
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(frame.At(70, 60), BACKGROUND32);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "Camera on object 'Main Camera': orthographicSize 0 is not above 0; no sprites are drawn"});
}

TEST_F(SceneRendererTest, AnUprightChildOfAStretchedParentIsStretchedAcrossItself) {
    // The 4 × 2 bar turned upright is 2 × 4; the parent's double width makes it a 4 × 4 square
    // over device x 60 to 100 and y 40 to 80, cyan (the bar's right half) on top.
    SceneObject* parent = Object("parent", {}, 0, {2, 1, 1});
    auto* r = Object("bar", {}, 90, {1, 1, 1}, parent)->AddComponent<SpriteRenderer>();
    r->sprite = TwoToneSprite();
    Image frame = RenderFrame();
    EXPECT_EQ(frame.At(62, 42), CYAN);
    EXPECT_EQ(frame.At(97, 57), CYAN);
    EXPECT_EQ(frame.At(62, 78), MAGENTA);
    EXPECT_EQ(frame.At(97, 63), MAGENTA);
    EXPECT_EQ(frame.At(80, 37), BACKGROUND32);
    EXPECT_EQ(frame.At(57, 60), BACKGROUND32);
    // Its bounds agree with what is drawn.
    Bounds b = r->Bounds();
    EXPECT_NEAR(b.Min().x, -2, 1e-5);
    EXPECT_NEAR(b.Min().y, -2, 1e-5);
    EXPECT_NEAR(b.Max().x, 2, 1e-5);
    EXPECT_NEAR(b.Max().y, 2, 1e-5);
}

TEST_F(SceneRendererTest, HalfTransparentTintsBlendWithWhatIsBelow) {
    Add("red", SolidSprite(40, 40, RED, {0.5f, 0.5f}, 10), {0, 0, 0}, 0);
    Add("veil", SolidSprite(40, 40, WHITE, {0.5f, 0.5f}, 10), {0, 0, 0}, 1)->color = {0, 0, 1, 0.5f};
    Color32 mixed = RenderFrame().At(80, 60);
    EXPECT_NEAR(mixed.r, RED.r / 2, 2);
    EXPECT_NEAR(mixed.g, RED.g / 2, 2);
    EXPECT_NEAR(mixed.b, (RED.b + 255) / 2, 2);
}

}  // namespace
