// The shipped dress-up scene: a frame without and with drawing, a tap pick on the dressed doll, and
// start-up to its first drawn frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/EngineClasses.h"
#include "engine/app/FrameDrawer.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/di/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "game/GameClasses.h"
#include "game/screen/GameDressUp.h"
#include "game/wardrobe/Doll.h"
#include "shell/ShellClasses.h"
#include "shell/composition/RegisterCompositionClasses.h"

namespace {

using namespace engine;

void RegisterAll() {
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

void DressUpFrameDrawnHeadless(benchmark::State& state) {
    Platform::SetDeviceProfile("phone");  // 1080 x 1920
    DressUp scene;
    if (!scene.screen) return state.SkipWithError("no dress-up screen in the scene");
    auto device = RenderDevice::CreateHeadless(Platform::ScreenWidth(), Platform::ScreenHeight());
    FrameDrawer drawer;
    for (auto _ : state) {
        scene.world.Step(1.0 / 60);
        device->BeginFrame(Color::Black());
        drawer.Draw(scene.world, *device);
        device->EndFrame();
    }
}
BENCHMARK(DressUpFrameDrawnHeadless)->Unit(benchmark::kMillisecond);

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
