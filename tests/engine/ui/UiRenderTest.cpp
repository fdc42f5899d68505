/*
 * Draws one small UI scene on a headless device and checks the picture, both at chosen points and
 * as a whole against a stored reference. SetUp builds the scene afresh for each test: a scaled
 * canvas, a second canvas in front and one immediate-mode label. Render turns it into an image,
 * which the tests read through At, in canvas units, and Near, which allows for rounding. The
 * expected points follow from the rectangles in SetUp, so moving an element means working them out
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

// Built from this source file's own path, so the working directory does not matter, but the source
// tree must be there when the test runs.
const std::filesystem::path REFERENCES = std::filesystem::path(__FILE__).parent_path() / "reference";
const Color BACKDROP{0.1f, 0.1f, 0.2f, 1};
const Color ROW{0.9f, 0.3f, 0.1f, 1};
const Color BAR{0.2f, 0.8f, 0.3f, 1};

// 12 × 12: a 4-pixel dark frame round a light centre, for 9-slicing.
std::shared_ptr<Sprite> FramedSprite() {
    auto picture = std::make_shared<engine::Image>(12, 12, Color32{40, 40, 40, 255});
    picture->FillRect(4, 4, 4, 4, Color32{230, 230, 230, 255});
    SpriteDef def;
    // The border equals the painted frame, which leaves the middle 4 × 4 pixels as the part that
    // stretches.
    def.border = {4, 4, 4, 4};
    return Sprite::FromImage(picture, def);
}

// 320 × 240 pixels; the canvas is designed for 160 × 120, so everything is drawn twice as large.
class UiRenderTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Must match the device size below: the scaler gets its factor from it, 320 / 160 = 240 /
        // 120 = 2. Both axes agree, so it makes no difference which one the scaler follows.
        Canvas::SetScreenSizeOverride(Vector2(320, 240));
        device = RenderDevice::CreateHeadless(320, 240);
        // A fatal failure here leaves SetUp before the null device is dereferenced, and the test
        // body is then skipped.
        ASSERT_NE(device, nullptr);
        renderer = std::make_unique<UiRenderer>(*device);

        Canvas* canvas = MakeCanvas("Canvas");
        auto* scaler = canvas->GetSceneObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {160, 120};
        SceneObject* root = canvas->GetSceneObject();

        MakeImage("Backdrop", root, {0, 0, 160, 120})->color = BACKDROP;
        UiImage* button = MakeImage("Button", root, {8, 8, 60, 24});
        button->sprite = FramedSprite();
        button->type = ImageType::Sliced;
        Text* label = MakeRect("Label", button->GetSceneObject(), {0, 0, 60, 24})
                          ->GetSceneObject()
                          ->AddComponent<Text>();
        label->text = "OK";
        label->fontSize = 12;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color::Black();

        UiImage* bar = MakeImage("Bar", root, {8, 40, 80, 8});
        bar->color = BAR;
        bar->type = ImageType::Filled;
        // 60 % of 80 units is 48, so the fill ends at x = 8 + 48 = 56.
        bar->SetFillAmount(0.6f);
        UiImage* dial = MakeImage("Dial", root, {100, 8, 24, 24});
        dial->color = BAR;
        dial->type = ImageType::Filled;
        dial->fillMethod = FillMethod::Radial360;
        dial->fillOrigin = 2;
        dial->SetFillAmount(0.25f);

        // A scroll view at 96..152 × 56..112 whose rows stick out to the right.
        UiImage* view = MakeImage("ScrollView", root, {96, 56, 56, 56});
        view->color = {0.3f, 0.3f, 0.35f, 1};
        view->GetSceneObject()->AddComponent<ScrollRect>()->content =
            MakeRect("Content", view->GetSceneObject(), {4, 4, 120, 48});
        SceneObject* content = view->GetComponent<ScrollRect>()->content->GetSceneObject();
        // Content starts at (100, 60), so this row covers 100..200 × 88..104 and would run on to x
        // = 200 if nothing clipped it.
        MakeImage("Row0", content, {0, 28, 100, 16})->color = ROW;
        MakeImage("Row1", content, {0, 4, 100, 16})->color = ROW;

        Canvas* front = MakeCanvas("Front", 10);
        // This canvas has no scaler, so the factor is set by hand to keep the same units as the
        // first one.
        front->scaleFactor = 2;
        MakeImage("Veil", front->GetSceneObject(), {40, 60, 40, 40})->color = {1, 1, 1, 0.5f};

        ImmediateGui::Label({4, 4, 120, 20}, "fps 60");
    }
    void TearDown() override {
        // The renderer was built on a reference to the device, so it goes first.
        renderer.reset();
        device.reset();
        UiFixture::TearDown();
    }
    Image Render() {
        device->BeginFrame(Color::Black());
        renderer->Draw(world);
        // The frame is captured after drawing and before EndFrame; a failed capture becomes a
        // default Image.
        std::optional<Image> frame = device->CaptureFrame();
        device->EndFrame();
        return frame ? *frame : Image();
    }
    // A pixel by canvas units (bottom-left origin) of the 160 × 120 design.
    static Color32 At(const Image& frame, float x, float y) {
        // Image rows count downwards, canvas units upwards: y = 100 gives row 240 - 200 - 1 = 39.
        // Without the -1, y = 0 would land on row 240, one past the last.
        return frame.At(static_cast<int>(x * 2), static_cast<int>(240 - y * 2) - 1);
    }
    // Alpha is not compared; the tolerance applies to each colour channel separately.
    static bool Near(Color32 a, Color b, int tolerance = 3) {
        Color32 e = Color32::FromColor(b);
        return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
               std::abs(a.b - e.b) <= tolerance;
    }
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<UiRenderer> renderer;
};

TEST_F(UiRenderTest, DrawsWhereTheLayoutSaysAndClipsToTheViewport) {
    Image frame = Render();
    ASSERT_EQ(frame.Width(), 320);
    EXPECT_TRUE(Near(At(frame, 2, 100), BACKDROP));
    // The bar shows 60 % of its 80 units.
    EXPECT_TRUE(Near(At(frame, 10, 44), BAR));
    // One unit either side of the fill's end at x = 56.
    EXPECT_TRUE(Near(At(frame, 55, 44), BAR));
    EXPECT_TRUE(Near(At(frame, 57, 44), BACKDROP));
    // The dial shows its top-right quarter only.
    EXPECT_TRUE(Near(At(frame, 118, 26), BAR));
    // The dial's centre is (112, 20), so these two points lie in its top-left and bottom-right
    // quarters.
    EXPECT_TRUE(Near(At(frame, 106, 26), BACKDROP));
    EXPECT_TRUE(Near(At(frame, 118, 14), BACKDROP));
    // Rows inside the scroll view are drawn; past its right edge they are cut off.
    EXPECT_TRUE(Near(At(frame, 120, 96), ROW));
    EXPECT_TRUE(Near(At(frame, 150, 96), ROW));
    EXPECT_TRUE(Near(At(frame, 154, 96), BACKDROP));
    // Sliced button: dark frame kept at 4 units (8 pixels) at any size, light centre.
    EXPECT_TRUE(Near(At(frame, 9, 20), {40 / 255.f, 40 / 255.f, 40 / 255.f, 1}));
    EXPECT_TRUE(Near(At(frame, 14, 20), {230 / 255.f, 230 / 255.f, 230 / 255.f, 1}));
    // The front canvas's half-transparent veil lies over the backdrop.
    // Half white over the backdrop's 26 of 255: about 140.
    EXPECT_NEAR(At(frame, 50, 80).r, 140, 3);
}

TEST_F(UiRenderTest, MatchesTheReferencePicture) {
    Image frame = Render();
    // The whole frame counts here, so a change to the scene in SetUp also needs a new reference
    // picture.
    ReferenceResult r = ImageCompare::MatchReference(frame, REFERENCES / "SmallUi.png");
    EXPECT_TRUE(r.passed) << r.message;
}

TEST_F(UiRenderTest, HiddenCanvasesDrawNothing) {
    for (Canvas* c : world.FindObjectsOfType<Canvas>()) c->SetEnabled(false);
    // Takes away the label SetUp queued, which belongs to no canvas and is not hidden with them.
    ImmediateGui::TakeCommands();
    Image frame = Render();
    EXPECT_TRUE(Near(At(frame, 2, 100), Color::Black()));
    EXPECT_TRUE(Near(At(frame, 50, 80), Color::Black()));
}

}  // namespace
