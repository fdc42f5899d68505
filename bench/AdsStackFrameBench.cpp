// The whole Google Play ads stack's share of a frame once it has started: the shipped ads-service
// template with its house-ad view, the store's four adapters (AdMob, Kidoz, OryxAds, back-fill)
// each with its ads loaded, AdMob's banner up, the main-thread dispatcher, the routine player and
// the simulated ad world, over the shipped configuration. Each iteration steps that world and an
// empty world in lockstep and times both, so the ratio to the empty frame is measured in the
// same run under the same load. The empty frame pays the process-wide ad world's frame hook too,
// as every frame of the game does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ads/adapter_set/AdsImplementationsSetBuilder.h"
#include "ads/adapter_set/AppOpenEventDispatcher.h"
#include "ads/house/RegisterHouseClasses.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "ads/service/AdsService.h"
#include "ads/service/RegisterAdsServiceClasses.h"
#include "engine/EngineClasses.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "sdk/world/AdWorld.h"
#include "shell/config/AppConfigProvider.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/ServerUriProvider.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/external/IExternalCmdsService.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"

namespace {

using ads::AdsType;
constexpr double FRAME = 1.0 / 60;

struct AdsStack {
    // Google Benchmark makes the stack more than once in one process; each is a fresh start, and
    // the process is left as it was found when the stack goes.
    engine::ProcessContext process;
    // Made first, so that the stack's world is the current one; stepped with it frame by frame,
    // so that both clocks, which the ad world follows, agree.
    engine::World empty;
    engine::World world;
    engine::DiContainer container{world};
    ads::AdsService* service = nullptr;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "pavlette_ads_stack_bench";

    AdsStack() {
        engine::Log::SetConsoleEnabled(false);
        empty.CreateObject("Nothing");
        engine::RegisterEngineClasses();
        ads::RegisterHouseClasses();
        ads::RegisterAdsServiceClasses();
        engine::Platform::SetDeviceProfile("phone");
        std::filesystem::create_directories(dir);
        engine::Platform::SetPersistentDataPath(dir);
        // The priority file as the last good download left it; the server refuses, so it applies.
        std::ofstream(ads::RemotePriorityAndDisabling::CacheFilePath())
            << R"({"ads_priority": ["admob", "kidoz_standalone", "oryxads_standalone"]})";
        shell::ServerUriProvider::SetAdConfigUriOverride("http://127.0.0.1:1/");
        engine::Platform::SetReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
        sdk::world::AdWorld::Instance().WriteStoredConsent(sdk::world::StoredConsent::Consented);

        engine::SceneObject* tmpl = engine::SceneFile::LoadTemplate(world, "Templates/Ads/AdsService");
        if (!tmpl) return;
        container.BindInterfacesAndSelfTo<shell::AppConfigProvider, shell::IAppConfigProvider>().NonLazy();
        container.BindInterfacesAndSelfTo<ads::AdsService, ads::IAdsService, ads::IAdsDebugInfo>()
            .FromTemplateCopy(tmpl)
            .NonLazy();
        container.Bind<ads::IAppOpenEventDispatcher>().To<ads::AppOpenEventDispatcher>();
        container.Bind<shell::GlobalRoutinePlayer>().FromNewComponentOnNewObject();
        container.Bind<ads::AdsImplementationsSetBuilder>();
        container.Bind<ads::RemotePriorityAndDisabling>();
        container.Bind<shell::IMainThreadExecutor>().To<shell::OryxMainThreadDispatcher>().FromNewComponentOnNewObject();
        container.Bind<shell::IExternalCmdsService>().To<shell::ExternalCmdsService>().FromNewComponentOnNewObject();
        container.CompleteInstallation();
        container.Resolve<shell::IMainThreadExecutor>();
        service = container.Resolve<ads::AdsService>();
        service->Init({AdsType::AppOpen, AdsType::Banner, AdsType::Interstitial, AdsType::Reward});
        for (int i = 0; i < 5000 && service->ImplementationsToTrack().size() < 4; ++i) {
            Step(0.001);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        service->ShowBanners();
        // Loads, then the banner re-check that puts a network banner over the house banner.
        for (int i = 0; i < 60 * 45 && !Ready(); ++i) Step(FRAME);
    }
    ~AdsStack() {
        sdk::world::AdWorld::Instance().WaitWorkerIdle();
        shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt);
        engine::Platform::SetReachabilityOverride(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Step(double seconds) {
        world.Step(seconds);
        empty.Step(seconds);
    }
    // All four adapters hold their full-screen ads and a network banner is up.
    bool Ready() const {
        if (!service || service->ImplementationsToTrack().size() != 4) return false;
        for (const auto& impl : service->ImplementationsToTrack())
            if (!impl->IsReadyForShow(AdsType::Interstitial) || !impl->IsReadyForShow(AdsType::Reward) ||
                !impl->IsReadyForShow(AdsType::Banner))
                return false;
        const auto& first = service->ImplementationsToTrack().front();
        return ads::AdsService::IsRealAd(first.get()) && first->IsExecutionNow(AdsType::Banner);
    }
};

void BM_AdsStackFrame(benchmark::State& state) {
    AdsStack stack;
    if (!stack.Ready()) return state.SkipWithError("the ads stack did not start: adapters not loaded or no network banner");
    using Clock = std::chrono::steady_clock;
    // A frame here is a few hundred nanoseconds, so the clock's own cost is measured beside it.
    double stackSeconds = 0, emptySeconds = 0, clockSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        stack.world.Step(FRAME);
        const auto t1 = Clock::now();
        stack.empty.Step(FRAME);
        const auto t2 = Clock::now();
        const auto t3 = Clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        stackSeconds += s;
        emptySeconds += std::chrono::duration<double>(t2 - t1).count();
        clockSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(s);
    }
    if (!stack.Ready()) state.SkipWithError("the ads stack changed during the run");
    const double n = static_cast<double>(state.iterations());
    state.counters["empty_frame_ns"] = emptySeconds / n * 1e9;
    state.counters["clock_ns"] = clockSeconds / n * 1e9;
    state.counters["ratio_to_empty"] = emptySeconds > 0 ? stackSeconds / emptySeconds : 0;
    // The same with the clock's cost taken out of both.
    const double net = emptySeconds - clockSeconds;
    state.counters["net_ratio_to_empty"] = net > 0 ? (stackSeconds - clockSeconds) / net : 0;
}
BENCHMARK(BM_AdsStackFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
