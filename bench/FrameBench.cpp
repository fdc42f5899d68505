// A whole headless frame of the kind the game draws: sprites, then interface controls, at phone size.
#include <benchmark/benchmark.h>

#include "engine/EngineClasses.h"
#include "engine/app/FrameDrawer.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

using namespace engine;

// Builds one scene of overlapping sprites and a canvas of labelled controls, then times it twice:
// stepped and drawn on a headless device, and stepped only. The gap between the two results is
// roughly what drawing costs. The phone profile has to be set before the device is created,
// because the device takes its size from the platform at that moment. In each drawn frame the
// world steps first, so the picture shows the state just computed.
void BuildScene(World& world, int sprites, int controls) {
    auto image = std::make_shared<Image>(128, 128, Color32{200, 120, 180, 255});
    std::shared_ptr<Sprite> sprite = Sprite::FromImage(image);
    SceneObject* cam = world.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 0, -10});
    // Half the visible height in units: 16 units over 1920 pixels make 120 pixels per unit, so the
    // 1080 pixel width shows 9 units, from -4.5 to 4.5. The sprite columns below span just that
    // range.
    cam->AddComponent<Camera>()->orthographicSize = 8;
    for (int i = 0; i < sprites; ++i) {
        SceneObject* o = world.CreateObject("sprite");
        o->GetTransform().SetPosition({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 0});
        // Angles of 0, 15 and 30 degrees in turn, so two sprites in three are drawn rotated.
        o->GetTransform().SetLocalRotation(static_cast<float>(i % 3) * 15);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        // A different order for each sprite leaves no ties in the drawing order.
        r->sortingOrder = i;
    }
    SceneObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // Equal to the phone profile's screen, so at that size the canvas is not scaled.
    scaler->referenceResolution = {1080, 1920};
    for (int i = 0; i < controls; ++i) {
        SceneObject* o = world.CreateObject("control", canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta({180, 90});
        // Five columns 200 apart and rows 170 apart: control 7 sits at (500, 270), and control 49,
        // the last of 50, at (900, 1630).
        rt->SetAnchoredPosition({100.0f + static_cast<float>(i % 5) * 200, 100.0f + static_cast<float>(i / 5) * 170});
        auto* img = o->AddComponent<UiImage>();
        img->sprite = sprite;
        if (i % 2 == 0) o->AddComponent<Button>();
        SceneObject* label = world.CreateObject("label", o);
        label->AddComponent<RectTransform>()->SetSizeDelta({180, 90});
        // The index as text gives every label a different string.
        label->AddComponent<Text>()->text = std::to_string(i);
    }
}

void HeadlessFrame(benchmark::State& state) {
    Platform::SetDeviceProfile("phone");  // 1080 x 1920
    // The library may call a benchmark function several times while it settles the iteration
    // count, so registration has to bear being repeated in one process.
    RegisterEngineClasses();
    World world;
    BuildScene(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto device = RenderDevice::CreateHeadless(Platform::ScreenWidth(), Platform::ScreenHeight());
    FrameDrawer drawer;
    for (auto _ : state) {
        world.Step(1.0 / 60);
        device->BeginFrame(Color::Black());
        drawer.Draw(world, *device);
        device->EndFrame();
    }
}
BENCHMARK(HeadlessFrame)->Args({100, 50})->Unit(benchmark::kMillisecond);

// The same scene without drawing: the per-frame cost of the objects themselves.
void FrameWithoutRendering(benchmark::State& state) {
    RegisterEngineClasses();
    World world;
    // The same counts as HeadlessFrame's Args; change both together or the two results no longer
    // compare.
    BuildScene(world, 100, 50);
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(FrameWithoutRendering)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
