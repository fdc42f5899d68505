// A full phone frame on the headless device: 100 textured sprites, 50 filled and sliced panels
// with labels, as the dress-up screen draws them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace {

// Draws a synthetic phone frame straight through the RenderDevice, with no world or components, so
// the times are those of the device's drawing calls. Two generated pictures become textures once
// per Scene, and Draw then places sprites, panels and labels by arithmetic on their index and the
// frame number, which makes every run draw the same sequence. A bit mask selects the parts to
// draw, and a second benchmark adds reading the finished frame back.
engine::Image SpritePicture() {
    engine::Image image(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            int dx = x - 128, dy = y - 128;
            // The radius of 120 leaves a clear margin: on the middle row x = 8 is transparent (120
            // * 120 is not below the limit) and x = 9 is opaque.
            std::uint8_t a = dx * dx + dy * dy < 120 * 120 ? 255 : 0;  // a disc with transparent corners
            image.Set(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 180, a});
        }
    return image;
}

engine::Image PanelPicture() {
    engine::Image image(48, 48, {240, 240, 255, 255});
    // Leaves a border of 8 pixels on each side, matching the 8s passed to DrawSliced.
    image.FillRect(8, 8, 32, 32, {120, 160, 230, 230});
    return image;
}

// Which parts of the frame to draw, so that each one's share can be seen.
enum Parts : int {
    PLAIN_SPRITES = 1,
    TURNED_SPRITES = 2,
    PANELS = 4,
    LABELS = 8,
    // The sum of the bits above. A new part takes the next bit, 16, and ALL becomes 31.
    ALL = 15,
};

struct Scene {
    // Must stay the first member: the textures are created from it, and members are destroyed in
    // reverse order, so they go before their device.
    std::unique_ptr<engine::RenderDevice> device = engine::RenderDevice::CreateHeadless(1080, 1920);
    std::unique_ptr<engine::Texture> sprite = engine::Texture::FromImage(*device, SpritePicture());
    std::unique_ptr<engine::Texture> panel = engine::Texture::FromImage(*device, PanelPicture());

    int parts = ALL;

    void Draw(int frame) {
        device->BeginFrame({0.95f, 0.85f, 0.9f, 1});
        for (int i = 0; i < 100; ++i) {
            bool turned = i % 3 == 0;
            if (!(parts & (turned ? TURNED_SPRITES : PLAIN_SPRITES))) continue;
            // The multipliers scatter the sprites and the remainder keeps them in range: sprite 10
            // in frame 0 lands at x = 970 % 960 = 10. Each frame moves them 3 pixels sideways.
            float x = static_cast<float>((i * 97 + frame * 3) % 960);
            float y = static_cast<float>((i * 181) % 1800);
            // From 96 to 160 pixels, so the 256 pixel picture is always scaled down.
            float size = 96.0f + (i % 5) * 16.0f;
            // One degree more each frame, so a turned sprite does not repeat the previous frame's
            // angle.
            float angle = turned ? static_cast<float>((i * 7 + frame) % 360) : 0.0f;
            engine::Color tint{1, 0.6f + (i % 4) * 0.1f, 1, 1};
            device->DrawTexture(*sprite, engine::Rect{}, {x, y, size, size}, angle, {0.5f, 0.5f}, i % 2 == 0,
                                false, tint);
        }
        for (int i = 0; i < 50; ++i) {
            // The last panel, 49, starts at (860, 1705) and ends at (1060, 1795), inside the 1080
            // x 1920 screen.
            engine::Rect r{static_cast<float>(20 + (i % 5) * 210), static_cast<float>(40 + (i / 5) * 185),
                           200, 90};
            if (parts & PANELS) {
                if (i % 2 == 0)
                    device->DrawFilledRect(r, {0.2f, 0.3f, 0.6f, 0.7f});
                else
                    device->DrawSliced(*panel, {8, 8, 8, 8}, r);
            }
            if (parts & LABELS)
                device->DrawText("Item " + std::to_string(i), 28, r.Center() - engine::Vector2{0, 16},
                                 engine::Color::Black(), engine::TextAlign::Center);
        }
        device->EndFrame();
    }
};

void BM_HeadlessPhoneFrame(benchmark::State& state) {
    Scene scene;
    scene.parts = static_cast<int>(state.range(0));
    int frame = 0;
    for (auto _ : state) scene.Draw(frame++);
    state.SetItemsProcessed(state.iterations());
}
// The whole frame, then clear only, 66 unturned sprites, 34 turned ones, 50 panels, 50 labels.
BENCHMARK(BM_HeadlessPhoneFrame)
    ->Arg(ALL)
    ->Arg(0)
    ->Arg(PLAIN_SPRITES)
    ->Arg(TURNED_SPRITES)
    ->Arg(PANELS)
    ->Arg(LABELS)
    ->Unit(benchmark::kMillisecond);

void BM_HeadlessPhoneFrameWithCapture(benchmark::State& state) {
    Scene scene;
    int frame = 0;
    for (auto _ : state) {
        scene.Draw(frame++);
        // All parts are drawn here, so the difference from the ALL run above is the cost of the
        // capture.
        auto image = scene.device->CaptureFrame();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_HeadlessPhoneFrameWithCapture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
