#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestPictures.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Color32;
using engine::Image;
using engine::Rect;
using engine::RenderDevice;
using engine::Texture;
using engine::Vector2;

namespace {

constexpr int W = 160, H = 120;
const Color BACKGROUND{0.1f, 0.15f, 0.25f, 1};

// Everything one frame draws; each case changes one thing.
struct Frame {
    Color clear = BACKGROUND;
    Rect quadAt{20, 20, 32, 32};
    Color tint = Color::White();
    Color fill{1, 0, 0, 1};
    Rect clip{0, 0, 110, 70};
    std::string text = "Hi";
    Vector2 corner{150, 10};
    bool overlay = false;
};

struct Textures {
    std::unique_ptr<Texture> quad;
    std::unique_ptr<Texture> framed;
};

Textures MakeTextures(RenderDevice& device) {
    return {Texture::FromImage(device, render_test::Quadrants()), Texture::FromImage(device, render_test::Framed())};
}

void Draw(RenderDevice& device, const Textures& t, const Frame& f) {
    device.BeginFrame(f.clear);
    device.DrawFilledRect({4, 4, 30, 10}, f.fill);
    device.DrawTexture(*t.quad, f.quadAt, f.tint);
    device.PushClipRect(f.clip);
    device.DrawSliced(*t.framed, {4, 4, 4, 4}, {60, 40, 80, 50});
    device.PopClipRect();
    device.DrawText(f.text, 12, {8, 90}, Color::White());
    device.DrawTriangles(nullptr, {{{120, 10}, {}}, {f.corner, {}}, {{130, 40}, {}}}, {0, 1, 0, 1});
    if (f.overlay) device.DrawFilledRect({0, 0, W, H}, {0, 0, 0, 0.5f});
    device.EndFrame();
}

Image Capture(RenderDevice& device) {
    auto frame = device.CaptureFrame();
    return frame ? *frame : Image();
}

// The pixels of `f` drawn on a device of its own, which has never drawn anything else.
Image DrawnAfresh(const Frame& f) {
    auto device = RenderDevice::CreateHeadless(W, H);
    Textures t = MakeTextures(*device);
    Draw(*device, t, f);
    return Capture(*device);
}

struct ChangeCase {
    const char* what;
    std::function<void(Frame&)> change;
};

const ChangeCase CHANGES[] = {
    {"a moved picture", [](Frame& f) { f.quadAt.x += 3; }},
    {"a resized picture", [](Frame& f) { f.quadAt.width += 1; }},
    {"a tint", [](Frame& f) { f.tint = {1, 0.5f, 0.5f, 1}; }},
    {"a fill's colour", [](Frame& f) { f.fill = {0, 0, 1, 1}; }},
    {"a clip", [](Frame& f) { f.clip.width = 90; }},
    {"a text", [](Frame& f) { f.text = "Ho"; }},
    {"a triangle's corner", [](Frame& f) { f.corner.y += 5; }},
    {"an overlay drawn over all", [](Frame& f) { f.overlay = true; }},
    {"the clear colour", [](Frame& f) { f.clear = {0.3f, 0.1f, 0.1f, 1}; }},
};

TEST(UnchangedFramesTest, AFrameLikeTheOneBeforeRunsNoDrawAndKeepsItsPixels) {
    auto device = RenderDevice::CreateHeadless(W, H);
    ASSERT_NE(device, nullptr);
    Textures t = MakeTextures(*device);
    Draw(*device, t, Frame{});
    EXPECT_FALSE(device->LastFrameStats().skipped);
    EXPECT_GT(device->LastFrameStats().executed, 0);
    const Image first = Capture(*device);

    Draw(*device, t, Frame{});
    const RenderDevice::FrameStats& stats = device->LastFrameStats();
    EXPECT_TRUE(stats.skipped);
    EXPECT_EQ(stats.executed, 0);
    EXPECT_FALSE(stats.cleared);
    EXPECT_EQ(stats.recorded, 5);
    EXPECT_EQ(Capture(*device).Pixels(), first.Pixels()) << "a skipped frame is captured as the last one drawn";
    EXPECT_EQ(first.Pixels(), DrawnAfresh(Frame{}).Pixels());

    // An empty frame asks for other draws: the clear alone.
    device->BeginFrame(BACKGROUND);
    device->EndFrame();
    EXPECT_FALSE(device->LastFrameStats().skipped);
    EXPECT_TRUE(device->LastFrameStats().cleared);
    EXPECT_EQ(Capture(*device).At(W / 2, H / 2), Color32::FromColor(BACKGROUND));
}

TEST(UnchangedFramesTest, EveryKindOfChangeDrawsTheFrameAgainWithThePixelsOfAFreshDevice) {
    for (const ChangeCase& c : CHANGES) {
        SCOPED_TRACE(c.what);
        auto device = RenderDevice::CreateHeadless(W, H);
        Textures t = MakeTextures(*device);
        Frame base, changed;
        c.change(changed);
        Draw(*device, t, base);
        Draw(*device, t, base);
        ASSERT_TRUE(device->LastFrameStats().skipped);

        Draw(*device, t, changed);
        EXPECT_FALSE(device->LastFrameStats().skipped);
        EXPECT_EQ(device->LastFrameStats().executed, device->LastFrameStats().recorded);
        EXPECT_EQ(Capture(*device).Pixels(), DrawnAfresh(changed).Pixels());

        // And back: the change undone is a change too.
        Draw(*device, t, base);
        EXPECT_FALSE(device->LastFrameStats().skipped);
        EXPECT_EQ(Capture(*device).Pixels(), DrawnAfresh(base).Pixels());
    }
}

TEST(UnchangedFramesTest, CaptureInsideAnUnchangedFrameSeesTheFinishedPicture) {
    auto device = RenderDevice::CreateHeadless(W, H);
    Textures t = MakeTextures(*device);
    Draw(*device, t, Frame{});
    const Image expected = Capture(*device);
    // As the frame loop does for a capture the game asks for: draw everything, read, end.
    device->BeginFrame(BACKGROUND);
    Frame f;
    device->DrawFilledRect({4, 4, 30, 10}, f.fill);
    device->DrawTexture(*t.quad, f.quadAt, f.tint);
    device->PushClipRect(f.clip);
    device->DrawSliced(*t.framed, {4, 4, 4, 4}, {60, 40, 80, 50});
    device->PopClipRect();
    device->DrawText(f.text, 12, {8, 90}, Color::White());
    device->DrawTriangles(nullptr, {{{120, 10}, {}}, {f.corner, {}}, {{130, 40}, {}}}, {0, 1, 0, 1});
    EXPECT_EQ(Capture(*device).Pixels(), expected.Pixels());
    device->EndFrame();
    EXPECT_TRUE(device->LastFrameStats().skipped);

    // Part-way through a changed frame a capture sees what is drawn so far, the rest still lands.
    device->BeginFrame(BACKGROUND);
    device->DrawFilledRect({0, 0, 10, 10}, {1, 1, 0, 1});
    const Image partial = Capture(*device);
    EXPECT_EQ(partial.At(5, 5), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(partial.At(50, 50), Color32::FromColor(BACKGROUND));
    device->DrawFilledRect({40, 40, 20, 20}, {0, 1, 1, 1});
    device->EndFrame();
    const Image whole = Capture(*device);
    EXPECT_EQ(whole.At(5, 5), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(whole.At(50, 50), (Color32{0, 255, 255, 255}));
}

TEST(UnchangedFramesTest, SwitchedOffEveryFrameIsDrawnInFull) {
    auto device = RenderDevice::CreateHeadless(W, H);
    Textures t = MakeTextures(*device);
    device->SetUnchangedFramesSkipped(false);
    for (int i = 0; i < 3; ++i) {
        Draw(*device, t, Frame{});
        EXPECT_FALSE(device->LastFrameStats().skipped);
        EXPECT_EQ(device->LastFrameStats().executed, 5);
        EXPECT_TRUE(device->LastFrameStats().cleared);
    }
}

TEST(UnchangedFramesTest, ATextureFreedBeforeTheFrameEndsIsStillDrawn) {
    auto device = RenderDevice::CreateHeadless(W, H);
    auto quad = Texture::FromImage(*device, render_test::Quadrants());
    device->BeginFrame(BACKGROUND);
    device->DrawTexture(*quad, {0, 0, 16, 16});
    quad.reset();
    device->EndFrame();
    EXPECT_EQ(Capture(*device).At(2, 2), render_test::QUAD_TL);

    // A new texture at the same place is a new picture, whatever its address.
    Image green(16, 16, Color32{0, 255, 0, 255});
    auto other = Texture::FromImage(*device, green);
    device->BeginFrame(BACKGROUND);
    device->DrawTexture(*other, {0, 0, 16, 16});
    device->EndFrame();
    EXPECT_FALSE(device->LastFrameStats().skipped);
    EXPECT_EQ(Capture(*device).At(2, 2), (Color32{0, 255, 0, 255}));
}

// A frame whose first draws lie under an opaque draw over all of it: a fill, a clipped
// picture, then the cover, then a small picture on top.
struct CoverCase {
    const char* what;
    std::function<void(RenderDevice&, const Texture& opaque, const Texture& seeThrough)> cover;
    bool covers;
    Color32 corner;  // pixel (W - 1, H - 1), and (0, 0) under a cover; unchecked when not opaque
};

const Color32 OPAQUE{90, 140, 200, 255};
const Color32 CLEAR32 = Color32::FromColor(BACKGROUND);

const CoverCase COVERS[] = {
    {"an opaque picture stretched over all",
     [](RenderDevice& d, const Texture& o, const Texture&) { d.DrawTexture(o, {0, 0, W, H}); }, true, OPAQUE},
    {"an opaque picture hanging over every edge",
     [](RenderDevice& d, const Texture& o, const Texture&) { d.DrawTexture(o, {-10.5f, -3, W + 20, H + 7}); }, true,
     OPAQUE},
    {"an opaque fill over all",
     [](RenderDevice& d, const Texture&, const Texture&) { d.DrawFilledRect({0, 0, W, H}, {1, 1, 1, 1}); }, true,
     {255, 255, 255, 255}},
    {"an opaque picture one pixel short of the right edge",
     [](RenderDevice& d, const Texture& o, const Texture&) { d.DrawTexture(o, {0, 0, W - 1, H}); }, false,
     {255, 0, 0, 255}},
    {"an opaque picture tinted half transparent",
     [](RenderDevice& d, const Texture& o, const Texture&) { d.DrawTexture(o, {0, 0, W, H}, {1, 1, 1, 0.5f}); },
     false, {0, 0, 0, 0}},
    {"a picture with transparent pixels",
     [](RenderDevice& d, const Texture&, const Texture& s) { d.DrawTexture(s, {0, 0, W, H}); }, false,
     {0, 0, 0, 0}},
    {"a half transparent fill",
     [](RenderDevice& d, const Texture&, const Texture&) { d.DrawFilledRect({0, 0, W, H}, {1, 1, 1, 0.5f}); },
     false, {0, 0, 0, 0}},
    {"an opaque picture turned",
     [](RenderDevice& d, const Texture& o, const Texture&) {
         d.DrawTexture(o, Rect{}, {-100, -100, W + 200, H + 200}, 10);
     },
     false, OPAQUE},
    {"an opaque fill inside a clip",
     [](RenderDevice& d, const Texture&, const Texture&) {
         d.PushClipRect({0, 0, W, H});
         d.DrawFilledRect({0, 0, W, H}, {1, 1, 1, 1});
         d.PopClipRect();
     },
     false, {255, 255, 255, 255}},
};

TEST(UnchangedFramesTest, NothingUnderAnOpaqueDrawOverTheWholeFrameIsDrawn) {
    for (const CoverCase& c : COVERS) {
        SCOPED_TRACE(c.what);
        auto device = RenderDevice::CreateHeadless(W, H);
        auto opaque = Texture::FromImage(*device, Image(8, 8, OPAQUE));
        Image holes(8, 8, OPAQUE);
        holes.FillRect(0, 0, 4, 4, Color32{0, 0, 0, 0});
        auto seeThrough = Texture::FromImage(*device, holes);
        auto quad = Texture::FromImage(*device, render_test::Quadrants());
        device->BeginFrame(BACKGROUND);
        device->DrawFilledRect({0, 0, W, H}, {1, 0, 0, 1});
        device->PushClipRect({0, 0, 40, 40});
        device->DrawTexture(*quad, {0, 0, 40, 40});
        device->PopClipRect();
        c.cover(*device, *opaque, *seeThrough);
        device->DrawTexture(*quad, {60, 50, 16, 16});
        device->EndFrame();
        const RenderDevice::FrameStats& stats = device->LastFrameStats();
        // The red fill is itself a cover, so without another one the clear alone is left out.
        EXPECT_FALSE(stats.cleared);
        EXPECT_EQ(stats.executed, c.covers ? 2 : stats.recorded);
        const Image frame = Capture(*device);
        EXPECT_EQ(frame.At(62, 52), render_test::QUAD_TL);
        if (c.corner.a == 255) {
            EXPECT_EQ(frame.At(W - 1, H - 1), c.corner);
            if (c.covers) {
                EXPECT_EQ(frame.At(0, 0), c.corner);
            }
        } else {
            EXPECT_NE(frame.At(0, 0), CLEAR32) << "the red fill shows through, not the clear";
        }
    }
}

TEST(UnchangedFramesTest, WithoutACoverTheClearRunsFirst) {
    auto device = RenderDevice::CreateHeadless(W, H);
    device->BeginFrame(BACKGROUND);
    device->DrawFilledRect({10, 10, 20, 20}, {1, 0, 0, 1});
    device->EndFrame();
    EXPECT_TRUE(device->LastFrameStats().cleared);
    EXPECT_EQ(Capture(*device).At(0, 0), CLEAR32);
}

}  // namespace
