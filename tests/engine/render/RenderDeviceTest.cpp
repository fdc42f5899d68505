/*
 * Draws with RenderDevice and reads the pixels back to check shapes, textures, slicing, clipping,
 * text and error handling. Most tests use a small headless device, while two open a window on
 * SDL's dummy video driver and must put that process-wide hint back afterwards. Drawing happens
 * between BeginFrame and EndFrame, with textures made for the device that draws them. MakeTextures
 * and DrawTestPicture supply one shared picture, which is compared with a stored reference, with
 * the points in PIXEL_CASES, and between a window and a headless device.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "TestPictures.h"
#include "engine/log/Log.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Color32;
using engine::FrameTarget;
using engine::Image;
using engine::Rect;
using engine::RenderDevice;
using engine::Texture;
using render_test::Near;

namespace {

const Color BACKGROUND{0.1f, 0.15f, 0.25f, 1};
// Converted with the engine's own function, so the expected background follows the same rounding
// wherever a test compares against it.
const Color32 BACKGROUND32 = Color32::FromColor(BACKGROUND);
// The folder is found from the path of this source file as the compiler was given it, so the
// source tree must still be there at run time. A relative path would depend on the working
// directory.
const std::filesystem::path REFERENCES = std::filesystem::path(__FILE__).parent_path() / "reference";

struct Textures {
    std::unique_ptr<Texture> quad;
    std::unique_ptr<Texture> framed;
};

// A texture belongs to the device it was made for, so a test with two devices has to call this
// once for each of them.
Textures MakeTextures(RenderDevice& device) {
    return {Texture::FromImage(device, render_test::Quadrants()),
            Texture::FromImage(device, render_test::Framed())};
}

// One of everything the device draws, laid out so that fixed points can be checked exactly.
void DrawTestPicture(RenderDevice& device, const Textures& t) {
    device.BeginFrame(BACKGROUND);
    device.DrawFilledRect({8, 8, 40, 24}, {1, 0, 0, 1});
    device.DrawTexture(*t.quad, {56, 8, 32, 32}, {1, 0.5f, 0.25f, 1});
    // The empty source rectangle stands for the whole texture, and the last argument is the angle
    // in degrees.
    device.DrawTexture(*t.quad, Rect{}, {100, 8, 32, 32}, 30);
    // With 4-pixel borders, the 72 x 28 target leaves a centre of 64 x 20 to stretch. The right
    // border starts at x = 8 + 72 - 4 = 76, which the pixel cases probe from both sides.
    device.DrawSliced(*t.framed, {4, 4, 4, 4}, {8, 48, 72, 28});
    device.DrawRectOutline({92, 44, 48, 36}, {0, 1, 1, 1}, 2);
    // This starts at x = 96, while the 2-pixel outline covers columns 92 and 93. Columns 94 and 95
    // stay background, and one of the points checked later lies there. Moving either shape breaks
    // that check.
    device.DrawFilledRect({96, 48, 40, 28}, {1, 1, 1, 0.5f});
    // The string is split because a hex escape takes in as many hex digits as follow: the "e"
    // right after \x9F would otherwise become part of it.
    device.DrawText(
        "Pavlette \xE2\x80\x93 Gr\xC3\xB6\xC3\x9F"
        "e 14",
        14, {8, 84}, Color::White());
    device.DrawText("ok", 12, {150, 102}, {1, 1, 0, 1}, engine::TextAlign::Right);
    device.EndFrame();
}

// A tolerance of 0 asks for the exact colour. A tolerance of 1 leaves room for rounding where
// channels are multiplied or blended, as with 255 * 0.5 = 127.5, which is expected as 128.
struct PixelCase {
    const char* what;
    int x, y;
    Color32 expected;
    int tolerance;
};

// Points whose colour follows from the drawing rules alone.
const PixelCase PIXEL_CASES[] = {
    {"background", 2, 2, BACKGROUND32, 0},
    {"filled rect", 20, 16, {255, 0, 0, 255}, 0},
    {"tint keeps a full red channel", 60, 12, {255, 0, 0, 255}, 1},
    {"tint halves green", 84, 12, {0, 128, 0, 255}, 1},
    {"tint multiplies each channel", 84, 36, {200, 100, 50, 255}, 1},
    {"tint zeroes missing channels", 60, 36, {0, 0, 64, 255}, 1},
    // Turning 30 degrees clockwise about the centre carries the red quadrant's middle from
    // (-8, -8) to (-2.9, -10.9) and swings the corners inside the bounding box out of it.
    {"rotated red quadrant", 113, 13, {255, 0, 0, 255}, 1},
    {"rotated corner left empty", 101, 9, BACKGROUND32, 0},
    {"sliced corner keeps its colour", 9, 49, render_test::FRAME, 0},
    {"sliced top edge", 44, 49, render_test::FRAME, 0},
    {"sliced centre stretched", 44, 62, render_test::FRAME_CENTRE, 0},
    {"sliced border stays 4 pixels", 8 + 72 - 4, 62, render_test::FRAME, 0},
    {"sliced centre starts after the border", 8 + 72 - 5, 62, render_test::FRAME_CENTRE, 0},
    {"outline", 92, 60, {0, 255, 255, 255}, 0},
    {"inside the outline", 94, 60, BACKGROUND32, 0},
    {"half white over the background",
     116,
     62,
     {static_cast<std::uint8_t>((255 + BACKGROUND32.r + 1) / 2),
      static_cast<std::uint8_t>((255 + BACKGROUND32.g + 1) / 2),
      static_cast<std::uint8_t>((255 + BACKGROUND32.b + 1) / 2), 255},
     1},
};

}  // namespace

TEST(RenderDeviceTest, HeadlessNeedsNoDisplayAndReportsItsSize) {
    auto device = RenderDevice::CreateHeadless(64, 48);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsHeadless());
    EXPECT_EQ(device->Width(), 64);
    EXPECT_EQ(device->Height(), 48);
    // SDL_WasInit returns the subsystems that are running, so 0 means video was not started. The
    // check covers the whole process, so it also relies on earlier tests having released the video
    // subsystem.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(RenderDeviceTest, RefusesImpossibleSizes) {
    engine::LogCapture log;
    EXPECT_EQ(RenderDevice::CreateHeadless(0, 10), nullptr);
    EXPECT_EQ(RenderDevice::CreateHeadless(10, -1), nullptr);
    EXPECT_EQ(RenderDevice::CreateHeadless(100000, 10), nullptr);
    // One error for each refused size: zero, negative and too large.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST(RenderDeviceTest, TestPictureMatchesReferenceAndKnownPixels) {
    auto device = RenderDevice::CreateHeadless(160, 120);
    ASSERT_NE(device, nullptr);
    Textures t = MakeTextures(*device);
    // The textures are dereferenced while drawing, so a failed creation has to end the test here.
    ASSERT_TRUE(t.quad && t.framed);
    DrawTestPicture(*device, t);
    auto frame = device->CaptureFrame();
    ASSERT_TRUE(frame.has_value());
    ASSERT_EQ(frame->Width(), 160);
    ASSERT_EQ(frame->Height(), 120);

    for (const auto& c : PIXEL_CASES)
        EXPECT_TRUE(Near(frame->At(c.x, c.y), c.expected, c.tolerance)) << c.what;

    // Some glyph ink of the white line must be there.
    int bright = 0;
    // The area spans the line drawn at (8, 84). Asking for high red and high blue leaves out the
    // dark background and also the yellow "ok", which has no blue, so only the white text can
    // count.
    for (int y = 84; y < 104; ++y)
        for (int x = 8; x < 150; ++x)
            if (frame->At(x, y).r > 200 && frame->At(x, y).b > 200) ++bright;
    EXPECT_GT(bright, 40);

    // Text differs slightly between FreeType versions; everything else is exact.
    engine::ImageTolerance tolerance;
    // One percent of 160 x 120 pixels is 192 pixels that may differ beyond the comparison's
    // threshold.
    tolerance.maxFractionOver = 0.01;
    auto result = engine::ImageCompare::MatchReference(*frame, REFERENCES / "TestPicture.png", tolerance);
    EXPECT_TRUE(result.passed) << result.message;
}

// Draws one picture through a window and through a headless device and demands equal pixels, so
// that results from headless tests also hold for a software window.
TEST(RenderDeviceTest, WindowOnTheSoftwarePathDrawsTheSamePixelsAsHeadless) {
    // The dummy video driver has no display and no accelerated renderer, so the window falls back
    // to the software renderer: the path headless devices stand in for.
    // Overriding, as SDL_VIDEODRIVER in the environment would beat a plain hint.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Declared outside the block because the picture must outlive the window device. The block's
    // end destroys that device, which the check of the video subsystem further down depends on.
    std::optional<Image> windowFrame;
    {
        engine::LogCapture log;
        auto window = RenderDevice::CreateWindow("render test", 160, 120);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->IsHeadless());
        EXPECT_EQ(window->Width(), 160);
        Textures t = MakeTextures(*window);
        DrawTestPicture(*window, t);
        // Read after the frame was shown.
        windowFrame = window->CaptureFrame();
        // Without this warning the window would not have taken the software path, and the
        // comparison below would be about a different renderer.
        EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "drawing in software"));

        // A resized window draws and captures at its new size.
        SDL_SetWindowSize(window->NativeWindow(), 100, 70);
        // The size is checked after a complete frame, which gives the device the chance to take up
        // the window's new size.
        window->BeginFrame(Color::White());
        window->EndFrame();
        auto resized = window->CaptureFrame();
        ASSERT_TRUE(resized);
        EXPECT_EQ(resized->Width(), 100);
        EXPECT_EQ(resized->Height(), 70);
        EXPECT_EQ(window->Width(), 100);
        // (99, 69) is the last pixel of the 100 x 70 picture, so the clear must reach the far
        // corner of the new size.
        EXPECT_EQ(resized->At(99, 69), (Color32{255, 255, 255, 255}));
    }
    // The hint applies to the whole process and would otherwise make later tests open their
    // windows on the dummy driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the window device must release the video subsystem";

    auto headless = RenderDevice::CreateHeadless(160, 120);
    Textures t = MakeTextures(*headless);
    DrawTestPicture(*headless, t);
    auto headlessFrame = headless->CaptureFrame();
    ASSERT_TRUE(windowFrame && headlessFrame);
    // With a threshold of 0 and a required maximum of 0, not even a rounding step in a single
    // channel is allowed.
    auto d = engine::ImageCompare::Compare(*windowFrame, *headlessFrame, 0);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.maxDifference, 0);
}

// What the window shows, read back from its surface after the frame was presented.
Image ShownPixels(RenderDevice& window) {
    // The surface belongs to the window, so it is not freed here. A resize invalidates it, which
    // is why it is fetched anew on each call and not kept between them.
    SDL_Surface* screen = SDL_GetWindowSurface(window.NativeWindow());
    Image image(screen->w, screen->h);
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order. At four
    // bytes per pixel without padding, a target row is screen->w * 4 bytes, while the source uses
    // the surface's own pitch.
    SDL_ConvertPixels(screen->w, screen->h, screen->format->format, screen->pixels, screen->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.Pixels().data(), screen->w * 4);
    // The window system's pixels may carry no alpha.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            Color32 c = image.At(x, y);
            c.a = 255;
            image.Set(x, y, c);
        }
    return image;
}

// Covers the two frame targets of a window whose frame size differs from its own size. What is
// shown, what a capture returns and where a pointer lands must agree, before and after a resize.
TEST(RenderDeviceTest, AWindowDrawsAtItsOwnSizeForDisplayAndAtTheDeviceSizeForCaptures) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // The frame size set after opening (frame textures of SDL's renderer), or given when opening
    // (a software window then draws into memory of its own).
    for (bool atOpening : {false, true}) {
        SCOPED_TRACE(atOpening ? "frame size given when opening" : "frame size set later");
        engine::LogCapture log;
        // The last two arguments give the frame size at opening. The other window starts with a
        // frame of its own size and gets the new one from SetFrameSize below.
        auto window = atOpening ? RenderDevice::CreateWindow("render test", 100, 100, 200, 400)
                                : RenderDevice::CreateWindow("render test", 100, 100);
        ASSERT_NE(window, nullptr);
        // A 200 x 400 frame in a 100 x 100 window is shown 50 x 100, 25 pixels in from the left.
        if (!atOpening) window->SetFrameSize(200, 400);
        // Width and Height report the frame's size here, not the window's 100 x 100.
        ASSERT_EQ(window->Width(), 200);
        ASSERT_EQ(window->Height(), 400);
        const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, bar{0, 0, 0, 255};
        // A stretched picture as well, which a window with memory of its own keeps stretched.
        engine::Image redPicture(4, 4, red);
        auto picture = Texture::FromImage(*window, redPicture);
        ASSERT_NE(picture, nullptr);
        // Begins a frame but leaves ending it to the caller, so that a test can capture inside the
        // frame or start it over. The rectangle covers y 0..200 and the picture 200..400, and the
        // clip stops both at 300, so red fills x 0..100 and y 0..300 on blue.
        auto draw = [&](FrameTarget target) {
            window->BeginFrame({0, 0, 1, 1}, target);
            window->PushClipRect({0, 0, 200, 300});
            window->DrawFilledRect({0, 0, 100, 200}, {1, 0, 0, 1});  // the left half, clipped above 300
            window->DrawTexture(*picture, {0, 200, 100, 200});
            window->PopClipRect();
        };
        struct Probe {
            const char* what;
            engine::Vector2 windowPoint;
            Color32 shown;
        };
        // Where a pointer lands in device pixels must be what is shown under it.
        auto checkShown = [&](const Image& shown, int windowW, int windowH, const std::vector<Probe>& probes) {
            for (const Probe& p : probes) {
                EXPECT_EQ(shown.At(static_cast<int>(p.windowPoint.x), static_cast<int>(p.windowPoint.y)), p.shown)
                    << p.what;
                // The probe is in window pixels and is converted with the same letterbox mapping a
                // pointer position would need. In the 100 x 100 window the scale is 0.25, so (30,
                // 20) becomes ((30 - 25) / 0.25, 20 / 0.25) = (20, 80), which is inside the red
                // area.
                const engine::Vector2 device = engine::Letterbox::ToFrame(p.windowPoint, 200, 400,
                                                                          static_cast<float>(windowW),
                                                                          static_cast<float>(windowH));
                // Bars lie outside the frame, so there is no red or blue to compare with the
                // mapped point.
                if (p.shown == bar) continue;
                // These bounds repeat the area that draw fills with red and must change along with
                // it.
                const bool inRed = device.x >= 0 && device.x < 100 && device.y >= 0 && device.y < 300;
                EXPECT_EQ(inRed, p.shown == red) << p.what << ": the pointer lands elsewhere than it shows";
            }
        };

        draw(FrameTarget::Window);
        EXPECT_EQ(window->CurrentTarget(), FrameTarget::Window);
        window->EndFrame();
        // The probe below the clip, (30, 90), maps to (20, 360). That is in the left half but
        // under the clip's end at 300, so it shows the blue background.
        checkShown(ShownPixels(*window), 100, 100,
                   {{"left bar", {10, 50}, bar},
                    {"left half", {30, 20}, red},
                    {"right half", {60, 20}, blue},
                    {"below the clip", {30, 90}, blue},
                    {"right bar", {90, 50}, bar}});
        // A frame drawn for display only is not captured as if it were the device's.
        EXPECT_FALSE(window->CaptureFrame().has_value());
        // The refusal is explained in the log, so a caller that gets no picture can tell that the
        // frame was drawn for the wrong target.
        EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "drawn at the window's size"));

        // Restarted at the device's size inside the frame, as a capture does.
        draw(FrameTarget::Window);
        // There is no EndFrame between the two calls: the second BeginFrame starts the frame over
        // with another target, and CurrentTarget follows it.
        draw(FrameTarget::Device);
        EXPECT_EQ(window->CurrentTarget(), FrameTarget::Device);
        auto inside = window->CaptureFrame();
        window->EndFrame();
        auto captured = window->CaptureFrame();
        ASSERT_TRUE(inside && captured);
        // Ending the frame must not change the picture, so captures before and after EndFrame are
        // equal in each pixel.
        EXPECT_EQ(*inside, *captured);
        ASSERT_EQ(captured->Width(), 200);
        ASSERT_EQ(captured->Height(), 400);
        // These points sit right at the edges: column 99 and row 299 are the last red ones, while
        // column 100 and row 300 are the first blue ones.
        EXPECT_EQ(captured->At(99, 299), red);
        EXPECT_EQ(captured->At(100, 10), blue);
        EXPECT_EQ(captured->At(10, 300), blue);

        // After a resize the picture moves and the pointer mapping with it: 60 x 200 shows the
        // frame 60 x 120, 40 pixels down.
        SDL_SetWindowSize(window->NativeWindow(), 60, 200);
        draw(FrameTarget::Window);
        window->EndFrame();
        // The scale is now 60 / 200 = 0.3 with a 40-pixel bar on top. (10, 50) maps to about (33,
        // 33) and is red, while (10, 150) maps to y = 110 / 0.3, about 367, below the clip.
        checkShown(ShownPixels(*window), 60, 200,
                   {{"top bar", {20, 20}, bar},
                    {"left half", {10, 50}, red},
                    {"right half", {40, 50}, blue},
                    {"below the clip", {10, 150}, blue},
                    {"bottom bar", {20, 180}, bar}});
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// The first capture sees only the clear colour, the second the rectangle drawn over it. Capturing
// in the middle must not end or disturb the frame, so the picture after EndFrame equals the second
// one.
TEST(RenderDeviceTest, CaptureInsideAFrameSeesWhatIsDrawnSoFar) {
    auto device = RenderDevice::CreateHeadless(8, 8);
    device->BeginFrame({0, 0, 1, 1});
    auto first = device->CaptureFrame();
    device->DrawFilledRect({0, 0, 8, 8}, {0, 1, 0, 1});
    auto second = device->CaptureFrame();
    device->EndFrame();
    auto shown = device->CaptureFrame();
    ASSERT_TRUE(first && second && shown);
    EXPECT_EQ(first->At(4, 4), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(second->At(4, 4), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(*shown, *second);
}

TEST(RenderDeviceTest, FlipsMirrorTheSourceAndAngleTurnsItClockwise) {
    auto device = RenderDevice::CreateHeadless(32, 32);
    auto quad = Texture::FromImage(*device, render_test::Quadrants());
    struct Case {
        const char* what;
        bool flipX, flipY;
        float angle;
        Color32 topLeft;
    };
    const Case cases[] = {
        {"plain", false, false, 0, render_test::QUAD_TL},
        {"flip x", true, false, 0, render_test::QUAD_TR},
        {"flip y", false, true, 0, render_test::QUAD_BL},
        {"flip both", true, true, 0, render_test::QUAD_BR},
        {"quarter turn clockwise brings the bottom-left up", false, false, 90, render_test::QUAD_BL},
        {"full turn", false, false, 360, render_test::QUAD_TL},
    };
    for (const auto& c : cases) {
        device->BeginFrame(Color::Black());
        // The pivot (0.5, 0.5) is the centre of the target, so turning and flipping keep the
        // square in place and only exchange its quadrants.
        device->DrawTexture(*quad, Rect{}, {0, 0, 32, 32}, c.angle, {0.5f, 0.5f}, c.flipX, c.flipY);
        device->EndFrame();
        auto frame = device->CaptureFrame();
        ASSERT_TRUE(frame);
        // (6, 6) is well inside the top-left quarter, away from the quadrant borders where
        // filtering could mix colours.
        EXPECT_TRUE(Near(frame->At(6, 6), c.topLeft, 1)) << c.what;
    }
}

TEST(RenderDeviceTest, SourceRectPicksPartOfTheTexture) {
    auto device = RenderDevice::CreateHeadless(16, 16);
    auto quad = Texture::FromImage(*device, render_test::Quadrants());
    device->BeginFrame(Color::Black());
    // The source is the bottom-right quadrant, enlarged to twice its size. The probes are the
    // outermost corners, where colour leaking in from a neighbouring quadrant would show first.
    device->DrawTexture(*quad, {8, 8, 8, 8}, {0, 0, 16, 16}, 0);
    device->EndFrame();
    auto frame = device->CaptureFrame();
    EXPECT_EQ(frame->At(0, 0), render_test::QUAD_BR);
    EXPECT_EQ(frame->At(15, 15), render_test::QUAD_BR);
}

TEST(RenderDeviceTest, PivotMovesTheCentreOfRotation) {
    auto device = RenderDevice::CreateHeadless(64, 64);
    engine::Image white(8, 8, {255, 255, 255, 255});
    auto texture = Texture::FromImage(*device, white);
    // A half turn about the top-left corner puts the square above and left of its rect.
    device->BeginFrame(Color::Black());
    // The pivot (0, 0) is the rectangle's top-left corner at (32, 32). Half a turn about it
    // carries the area 32..40 to 24..32 on both axes, so (28, 28) is white and (35, 35), inside
    // the original rectangle, stays black.
    device->DrawTexture(*texture, Rect{}, {32, 32, 8, 8}, 180, {0, 0});
    device->EndFrame();
    auto frame = device->CaptureFrame();
    EXPECT_EQ(frame->At(28, 28), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(frame->At(35, 35), (Color32{0, 0, 0, 255}));
}

TEST(RenderDeviceTest, SlicedBordersShrinkWhenTheTargetIsSmallerThanThem) {
    auto device = RenderDevice::CreateHeadless(16, 16);
    auto framed = Texture::FromImage(*device, render_test::Framed());
    device->BeginFrame(Color::Black());
    // 6 pixels for 4 + 4 pixels of border: each becomes 3, no centre.
    device->DrawSliced(*framed, {4, 4, 4, 4}, {0, 0, 6, 6});
    // Borders larger than the picture itself.
    device->DrawSliced(*framed, {40, 40, 40, 40}, {8, 8, 8, 8});
    device->EndFrame();
    auto frame = device->CaptureFrame();
    // All 36 pixels must have the frame colour, as a single centre pixel would mean the borders
    // were not shrunk to meet.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(frame->At(x, y), render_test::FRAME) << x << "," << y;
    // (6, 6) is just past the small target, so the shrunken borders must not spill over. (8, 8)
    // shows that borders of 40 are reduced to something drawable and not refused.
    EXPECT_EQ(frame->At(6, 6), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(frame->At(8, 8), render_test::FRAME);
}

TEST(RenderDeviceTest, ClipRectsNestAndPop) {
    auto device = RenderDevice::CreateHeadless(20, 20);
    const Color32 black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
    device->BeginFrame(Color::Black());
    device->PushClipRect({2, 2, 10, 10});
    device->PushClipRect({6, 6, 10, 10});  // meets the outer one in 6..12
    device->DrawFilledRect({0, 0, 20, 20}, {1, 0, 0, 1});
    device->PopClipRect();
    device->PushClipRect({14, 14, 4, 4});  // outside the outer one: nothing
    device->DrawFilledRect({0, 0, 20, 20}, {0, 0, 1, 1});
    device->DrawText("x", 12, {14, 14}, Color::White());
    device->PopClipRect();
    device->DrawFilledRect({0, 0, 4, 4}, {0, 1, 0, 1});  // only the outer clip: 2..4
    device->PopClipRect();
    device->EndFrame();
    // Clips exclude their far edge, so with an overlap of 6..12 pixel 11 is red and 12 is black.
    // (15, 15) lies within the third clip but outside the outer one, which ends at 12. (3, 3) is
    // green because popping brings the outer clip back, and (1, 1) is black because that clip
    // still applies.
    auto f = device->CaptureFrame();
    EXPECT_EQ(f->At(7, 7), red);
    EXPECT_EQ(f->At(11, 11), red);
    EXPECT_EQ(f->At(12, 12), black);
    EXPECT_EQ(f->At(5, 5), black);
    EXPECT_EQ(f->At(15, 15), black);
    EXPECT_EQ(f->At(3, 3), green);
    EXPECT_EQ(f->At(1, 1), black);
}

TEST(RenderDeviceTest, UnbalancedClipsAreReportedAndCleared) {
    auto device = RenderDevice::CreateHeadless(8, 8);
    engine::LogCapture log;
    device->BeginFrame(Color::Black());
    // The pop comes first, while nothing is pushed, and the push after it is left open, so one
    // frame covers both kinds of imbalance. Neither may stop the frame from ending.
    device->PopClipRect();
    device->PushClipRect({0, 0, 1, 1});
    device->EndFrame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PopClipRect without a matching PushClipRect"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "EndFrame with 1 clip rect(s) still pushed"));
    // The next frame is not clipped.
    device->BeginFrame(Color::Black());
    device->DrawFilledRect({0, 0, 8, 8}, {1, 1, 1, 1});
    device->EndFrame();
    // The far corner lies outside the leftover 1 x 1 clip, so it is white only if EndFrame dropped
    // that clip.
    EXPECT_EQ(device->CaptureFrame()->At(7, 7), (Color32{255, 255, 255, 255}));
}

TEST(RenderDeviceTest, NonsenseGeometryDrawsNothing) {
    auto device = RenderDevice::CreateHeadless(8, 8);
    auto quad = Texture::FromImage(*device, render_test::Quadrants());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One case each for a NaN position, an infinite width, a negative width and a zero height. The
    // last runs from -1e30 to 1e30, which would cover the target but has coordinates far beyond
    // what an int can hold.
    const Rect rects[] = {{nan, 0, 8, 8}, {0, 0, inf, 8}, {0, 0, -8, 8}, {0, 0, 8, 0}, {-1e30f, 0, 2e30f, 8}};
    device->BeginFrame(Color::Black());
    for (const Rect& r : rects) {
        device->DrawFilledRect(r, Color::White());
        device->DrawRectOutline(r, Color::White(), 2);
        device->DrawTexture(*quad, r);
        device->DrawSliced(*quad, {2, 2, 2, 2}, r);
    }
    // Text takes its size and its position separately, so a NaN is tried in each.
    device->DrawText("x", nan, {0, 0}, Color::White());
    device->DrawText("x", 12, {nan, 0}, Color::White());
    device->EndFrame();
    auto f = device->CaptureFrame();
    // ASSERT stops at the first wrong pixel, so a filled target does not give 64 failures.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(f->At(x, y), (Color32{0, 0, 0, 255})) << x << "," << y;
}

TEST(RenderDeviceTest, TextureOfAnotherDeviceIsRefused) {
    auto a = RenderDevice::CreateHeadless(8, 8);
    auto b = RenderDevice::CreateHeadless(8, 8);
    auto texture = Texture::FromImage(*a, engine::Image(4, 4, {255, 255, 255, 255}));
    EXPECT_TRUE(texture->BelongsTo(*a));
    EXPECT_FALSE(texture->BelongsTo(*b));
    engine::LogCapture log;
    // Device b draws with a texture made for a. The call must leave the frame usable, so the frame
    // is ended normally and its pixel is still the black of the clear.
    b->BeginFrame(Color::Black());
    b->DrawTexture(*texture, {0, 0, 8, 8});
    b->EndFrame();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "DrawTexture: the texture belongs to another render device"));
    EXPECT_EQ(b->CaptureFrame()->At(4, 4), (Color32{0, 0, 0, 255}));
}

TEST(RenderDeviceTest, TextureOutlivingItsDeviceIsHarmless) {
    auto device = RenderDevice::CreateHeadless(8, 8);
    auto texture = Texture::FromImage(*device, engine::Image(4, 4, {255, 255, 255, 255}));
    EXPECT_TRUE(texture->IsAlive());
    // The device goes first on purpose. The texture object stays valid afterwards and has to know
    // that what it refers to is gone, so that destroying it does not release the same thing twice.
    device.reset();
    EXPECT_FALSE(texture->IsAlive());
    texture.reset();  // must not touch the freed renderer (ASan would say so)
}
