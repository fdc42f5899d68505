// The shipped dress-up scene: a frame without and with drawing, a tap pick on the dressed doll, and
// start-up to its first drawn frame.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <memory>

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
#include "shell/composition/RegisterCompositionClasses.h"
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
    game::GameDressUp* screen = nullptr;

    DressUp() {
        RegisterAll();
        SceneContext::InstallSceneHook(world);
        world.LoadScene("GameDressUp");
        world.Step(1.0 / 60);
        screen = world.FindObjectOfType<game::GameDressUp>();
        SceneObject* lily = SceneFile::LoadTemplate(world, "Templates/Dolls/Lily");
        if (screen && lily) screen->StartGameWithDoll(lily->GetComponent<game::Doll>());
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

// The reference a frame is judged against: one opaque copy of a full-screen picture, in ms.
double OpaqueFullScreenCopyMs(RenderDevice& device) {
    Image picture(device.Width(), device.Height(), {90, 140, 200, 255});
    auto texture = Texture::FromImage(device, picture);
    if (!texture) return 0;
    SDL_SetTextureBlendMode(texture->Native(), SDL_BLENDMODE_NONE);
    const Rect screen{0, 0, static_cast<float>(device.Width()), static_cast<float>(device.Height())};
    constexpr int COPIES = 30;
    device.BeginFrame(Color::Black());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < COPIES; ++i) device.DrawTexture(*texture, screen);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    device.EndFrame();
    return took.count() / COPIES;
}

void DrawDressUpFrames(benchmark::State& state, bool scaledCopies) {
    Platform::SetDeviceProfile("phone");  // 1080 x 1920
    DressUp scene;
    if (!scene.screen) return state.SkipWithError("no dress-up screen in the scene");
    auto device = RenderDevice::CreateHeadless(Platform::ScreenWidth(), Platform::ScreenHeight());
    device->SetScaledCopiesEnabled(scaledCopies);
    FrameDrawer drawer;
    double copyMs = OpaqueFullScreenCopyMs(*device);
    double frameMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.world.Step(1.0 / 60);
        device->BeginFrame(Color::Black());
        drawer.Draw(scene.world, *device);
        device->EndFrame();
        frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    copyMs = (copyMs + OpaqueFullScreenCopyMs(*device)) / 2;  // before and after, for a loaded machine
    frameMs /= static_cast<double>(state.iterations());
    state.counters["copy_ms"] = copyMs;
    state.counters["ratio_to_copy"] = copyMs > 0 ? frameMs / copyMs : 0;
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

void TapPickOnDressedDoll(benchmark::State& state) {
    Platform::SetDeviceProfile("phone");
    DressUp scene;
    if (!scene.screen) return state.SkipWithError("no dress-up screen in the scene");
    // The middle of the screen, where the doll stands.
    const Vector3 tap(Platform::ScreenWidth() / 2.0f, Platform::ScreenHeight() / 2.0f, 0);
    int hits = 0;
    for (auto _ : state) hits += scene.screen->GetFrontmostSpriteAtTapPos(tap) != nullptr;
    state.counters["hit"] = hits > 0 ? 1 : 0;
}
BENCHMARK(TapPickOnDressedDoll)->Unit(benchmark::kMicrosecond);

void StartupToFirstDressUpFrame(benchmark::State& state) {
    Platform::SetDeviceProfile("phone");
    RegisterAll();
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
BENCHMARK(StartupToFirstDressUpFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    engine::Platform::SetPersistentDataPath(std::filesystem::temp_directory_path() / "pavlette_game_bench");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
