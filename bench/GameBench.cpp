// The shipped dress-up scene: a frame without drawing, drawn in full, drawn when nothing changed,
// the share of a core a window of it takes, a tap pick on the dressed doll, and start-up to its first
// drawn frame.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <time.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "composition/RegisterCompositionClasses.h"
#include "engine/EngineClasses.h"
#include "engine/app/FrameDrawer.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/di/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "game/GameClasses.h"
#include "game/screen/GameDressUp.h"
#include "game/wardrobe/Doll.h"
#include "shell/ShellClasses.h"
#include "shell/config/ServerUriProvider.h"

namespace {

using namespace engine;

void RegisterAll() {
    // The scene starts the ads layer: its priority download goes to a refused loopback port,
    // never to the studio's server.
    shell::ServerUriProvider::SetAdConfigUriOverride("http://127.0.0.1:9/");
    RegisterEngineClasses();
    shell::RegisterShellClasses();
    shell::RegisterCompositionClasses();
    game::RegisterGameClasses();
}

// The dress-up scene with a dressed doll, ready to play.
struct DressUp {
    World world;
    // Points into the world, which owns the object; stays null if the scene has no such screen,
    // and the benchmarks then skip themselves.
    game::GameDressUp* screen = nullptr;

    DressUp() {
        RegisterAll();
        // Comes before LoadScene so that the hook is in place when the scene loads.
        SceneContext::InstallSceneHook(world);
        world.LoadScene("GameDressUp");
        world.Step(1.0 / 60);
        screen = world.FindObjectOfType<game::GameDressUp>();
        SceneObject* lily = SceneFile::LoadTemplate(world, "Templates/Dolls/Lily");
        if (screen && lily) screen->StartGameWithDoll(lily->GetComponent<game::Doll>());
        // Half a second of game time, so that what starts with the game can settle before anything
        // is measured.
        for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
    }
};

void DressUpFrameWithoutDrawing(benchmark::State& state) {
    Platform::SetDeviceProfile("phone");
    DressUp scene;
    if (!scene.screen) return state.SkipWithError("no dress-up screen in the scene");
    for (auto _ : state) scene.world.Step(1.0 / 60);
}
BENCHMARK(DressUpFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

// The references a frame is judged against, in ms: one plain copy of a full-screen picture in the
// frame's own format (a row-by-row memory copy), and one that converts its colour channels on the
// way, as an RGBA picture drawn into the ARGB frame does.
double FullScreenCopyMs(int width, int height, Uint32 sourceFormat) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, sourceFormat);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    double ms = 0;
    if (source != nullptr && frame != nullptr) {
        SDL_FillRect(source, nullptr, SDL_MapRGBA(source->format, 90, 140, 200, 255));
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(source, nullptr, frame, nullptr);  // both in memory before timing
        constexpr int COPIES = 30;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < COPIES; ++i) SDL_BlitSurface(source, nullptr, frame, nullptr);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / COPIES;
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(frame);
    return ms;
}

struct CopyReferences {
    double plainMs = 0, convertingMs = 0;

    void Measure(int width, int height) {
        plainMs += FullScreenCopyMs(width, height, SDL_PIXELFORMAT_ARGB8888);
        convertingMs += FullScreenCopyMs(width, height, SDL_PIXELFORMAT_RGBA32);
        ++_runs;
    }
    // Measured before and after the frames, for a loaded machine.
    void Report(benchmark::State& state, double frameMs) const {
        const double plain = plainMs / _runs, converting = convertingMs / _runs;
        state.counters["copy_ms"] = plain;
        state.counters["ratio_to_copy"] = plain > 0 ? frameMs / plain : 0;
        state.counters["converting_copy_ms"] = converting;
        state.counters["ratio_to_converting_copy"] = converting > 0 ? frameMs / converting : 0;
    }

private:
    int _runs = 0;
};

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every frame drawn in full, as when something moves all over the screen.
void DrawDressUpFrames(benchmark::State& state, bool scaledCopies) {
    Platform::SetDeviceProfile("phone");  // 1080 x 1920
    DressUp scene;
    if (!scene.screen) return state.SkipWithError("no dress-up screen in the scene");
    auto device = RenderDevice::CreateHeadless(Platform::ScreenWidth(), Platform::ScreenHeight());
    device->SetScaledCopiesEnabled(scaledCopies);
    device->SetUnchangedFramesSkipped(false);
    FrameDrawer drawer;
    CopyReferences copies;
    copies.Measure(device->Width(), device->Height());
    double frameMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.world.Step(1.0 / 60);
        device->BeginFrame(Color::Black());
        drawer.Draw(scene.world, *device);
        device->EndFrame();
        frameMs += MsSince(start);
    }
    copies.Measure(device->Width(), device->Height());
    frameMs /= static_cast<double>(state.iterations());
    copies.Report(state, frameMs);
    state.counters["draws_run"] = device->LastFrameStats().executed;
    state.counters["draws_asked"] = device->LastFrameStats().recorded;
    if (scaledCopies) state.counters["kept_MiB"] = static_cast<double>(device->ScaledCopyBytes()) / (1 << 20);
}

void DressUpFrameDrawnHeadless(benchmark::State& state) {
    DrawDressUpFrames(state, true);
}
BENCHMARK(DressUpFrameDrawnHeadless)->Unit(benchmark::kMillisecond);

// Every sprite stretched anew in every frame, as SDL draws it: what the kept copies save.
void DressUpFrameDrawnHeadlessStretchingAnew(benchmark::State& state) {
    DrawDressUpFrames(state, false);
}
BENCHMARK(DressUpFrameDrawnHeadlessStretchingAnew)->Unit(benchmark::kMillisecond);

// A child looking at the dressed doll: the world steps, nothing on screen changes. `ratio_to_copy`
// is the drawing's part (BeginFrame to EndFrame), which is what a frame that changed nothing
// should not pay; `step_ms` the world's step beside it.
void DressUpFrameIdleHeadless(benchmark::State& state) {
    Platform::SetDeviceProfile("phone");
    DressUp scene;
    if (!scene.screen) return state.SkipWithError("no dress-up screen in the scene");
    auto device = RenderDevice::CreateHeadless(Platform::ScreenWidth(), Platform::ScreenHeight());
    FrameDrawer drawer;
    CopyReferences copies;
    copies.Measure(device->Width(), device->Height());
    double drawMs = 0, stepMs = 0;
    std::int64_t skipped = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        scene.world.Step(1.0 / 60);
        stepMs += MsSince(start);
        start = Clock::now();
        device->BeginFrame(Color::Black());
        drawer.Draw(scene.world, *device);
        device->EndFrame();
        drawMs += MsSince(start);
        skipped += device->LastFrameStats().skipped ? 1 : 0;
    }
    copies.Measure(device->Width(), device->Height());
    const double n = static_cast<double>(state.iterations());
    copies.Report(state, drawMs / n);
    state.counters["step_ms"] = stepMs / n;
    state.counters["skipped_share"] = static_cast<double>(skipped) / n;
}
BENCHMARK(DressUpFrameIdleHeadless)->Unit(benchmark::kMicrosecond);

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Share of one core a window takes for `frames` frames at the display's rate, as the frame loop
// drives it (the device paces a software window to the display). `each` runs before every frame.
double WindowCoreShare(RenderDevice& device, World* world, FrameDrawer* drawer, int frames,
                       const std::function<void(int)>& each) {
    const double cpu = ProcessCpuSeconds();
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        SDL_PumpEvents();
        if (each) each(i);
        if (world != nullptr) world->Step(1.0 / 60);
        device.BeginFrame(Color::Black(), FrameTarget::Window);
        if (world != nullptr) drawer->Draw(*world, device);
        device.EndFrame();
    }
    const double wall = MsSince(start) / 1000;
    return wall > 0 ? (ProcessCpuSeconds() - cpu) / wall : 0;
}

// The dress-up scene in a window (needs a display, e.g. Xvfb; software rendering as there), idle
// and with the doll moving every frame, beside the same window showing an empty frame each frame.
void DressUpWindowCpu(benchmark::State& state) {
    Platform::SetDeviceProfile("phone");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError("no display for a window");
    DressUp scene;
    if (!scene.screen) return state.SkipWithError("no dress-up screen in the scene");
    auto device = RenderDevice::CreateWindow("GameBench", 540, 960, Platform::ScreenWidth(), Platform::ScreenHeight());
    if (!device) return state.SkipWithError("no window");
    FrameDrawer drawer;
    game::Doll* doll = scene.world.FindObjectOfType<game::Doll>();
    constexpr int FRAMES = 120;
    double idle = 0, moving = 0, empty = 0;
    for (auto _ : state) {
        WindowCoreShare(*device, &scene.world, &drawer, 10, nullptr);  // settled
        empty += WindowCoreShare(*device, nullptr, nullptr, FRAMES, nullptr);
        idle += WindowCoreShare(*device, &scene.world, &drawer, FRAMES, nullptr);
        moving += WindowCoreShare(*device, &scene.world, &drawer, FRAMES, [&](int i) {
            if (doll != nullptr) {
                Transform& t = doll->GetTransform();
                Vector3 p = t.LocalPosition();
                p.x += (i % 2 == 0 ? 0.05f : -0.05f);
                t.SetLocalPosition(p);
            }
        });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["idle_core"] = idle / n;
    state.counters["moving_core"] = moving / n;
    state.counters["empty_frame_core"] = empty / n;
    device.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(DressUpWindowCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

void TapPickOnDressedDoll(benchmark::State& state) {
    Platform::SetDeviceProfile("phone");
    DressUp scene;
    if (!scene.screen) return state.SkipWithError("no dress-up screen in the scene");
    // The middle of the screen, where the doll stands.
    const Vector3 tap(Platform::ScreenWidth() / 2.0f, Platform::ScreenHeight() / 2.0f, 0);
    int hits = 0;
    // Adds 1 for each pick that finds a sprite. The world is not stepped in the loop, so every
    // pick meets the same scene.
    for (auto _ : state) hits += scene.screen->GetFrontmostSpriteAtTapPos(tap) != nullptr;
    // Shows whether the time belongs to picks that found something; 0 means that every one missed.
    state.counters["hit"] = hits > 0 ? 1 : 0;
}
BENCHMARK(TapPickOnDressedDoll)->Unit(benchmark::kMicrosecond);

void StartupToFirstDressUpFrame(benchmark::State& state) {
    Platform::SetDeviceProfile("phone");
    RegisterAll();
    // Created once, outside the timing. The world and the drawer are new in each iteration, and
    // tearing them down is timed too.
    auto device = RenderDevice::CreateHeadless(Platform::ScreenWidth(), Platform::ScreenHeight());
    for (auto _ : state) {
        World world;
        SceneContext::InstallSceneHook(world);
        world.LoadScene("GameDressUp");
        world.Step(1.0 / 60);
        FrameDrawer drawer;
        device->BeginFrame(Color::Black());
        drawer.Draw(world, *device);
        device->EndFrame();
    }
}
// A fixed count, because one iteration loads a whole scene.
BENCHMARK(StartupToFirstDressUpFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    // Set before any scene loads, so that data kept under this path goes to the temporary folder.
    engine::Platform::SetPersistentDataPath(std::filesystem::temp_directory_path() / "pavlette_game_bench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
