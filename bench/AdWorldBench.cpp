// Per-frame cost of the simulated ad world: the frame with nothing to do (what every frame of the
// game pays), with loads answering on the main thread, and the drawing of a full-screen stand-in
// ad with two banners on a phone screen (headless software rendering).
#include <benchmark/benchmark.h>

#include "engine/core/ProcessContext.h"
#include "engine/log/Log.h"
#include "engine/render/RenderDevice.h"
#include "sdk/gma/AdRequest.h"
#include "sdk/gma/InterstitialAd.h"
#include "sdk/kidoz/Kidoz.h"
#include "sdk/world/AdWorld.h"
#include "sdk/world/AdWorldOverlay.h"

namespace {

using sdk::world::AdWorld;

void BM_AdWorldIdleFrame(benchmark::State& state) {
    engine::ProcessContext process;
    engine::Log::SetConsoleEnabled(false);
    AdWorld& world = AdWorld::Instance();
    double now = 0;
    for (auto _ : state) world.Update(now += 1.0 / 60);
}
BENCHMARK(BM_AdWorldIdleFrame);

// Every frame starts `loads` interstitial loads that answer one frame later.
void BM_AdWorldLoadsPerFrame(benchmark::State& state) {
    engine::ProcessContext process;
    engine::Log::SetConsoleEnabled(false);
    AdWorld& world = AdWorld::Instance();
    auto d = sdk::world::AdWorldDescription::Default();
    d.Format(sdk::world::AdNetwork::AdMob, sdk::world::AdFormat::Interstitial).latencySeconds = 1.0 / 60;
    world.SetDescription(d);
    const auto request = sdk::gma::AdRequest::Builder().AddExtra("npa", "1").Build();
    double now = 0;
    std::int64_t answered = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            sdk::gma::InterstitialAd::Load("unit", request,
                                           [&](std::shared_ptr<sdk::gma::InterstitialAd>, std::optional<sdk::gma::LoadAdError>) {
                                               ++answered;
                                           });
        world.Update(now += 1.0 / 60);
        world.ClearJournal();
    }
    state.counters["answered"] = static_cast<double>(answered);
}
BENCHMARK(BM_AdWorldLoadsPerFrame)->Arg(1)->Arg(8);

void BM_AdWorldOverlayDraw(benchmark::State& state) {
    engine::ProcessContext process;
    engine::Log::SetConsoleEnabled(false);
    AdWorld& world = AdWorld::Instance();
    auto device = engine::RenderDevice::CreateHeadless(1080, 1920);
    for (int i = 0; i < 2; ++i) {
        int id = world.AddBanner({sdk::world::AdNetwork::AdMob, "unit", 1080, 125,
                                  i ? sdk::world::BannerAnchor::BottomCenter : sdk::world::BannerAnchor::TopCenter});
        world.SetBannerLoaded(id, true);
        world.SetBannerVisible(id, true);
    }
    if (state.range(0)) {
        AdWorld::FullScreenShow show;
        show.network = sdk::world::AdNetwork::Kidoz;
        show.format = sdk::world::AdFormat::Reward;
        show.rewarded = true;
        world.ShowFullScreen(show);
    }
    for (auto _ : state) {
        device->BeginFrame(engine::Color::Black());
        sdk::world::AdWorldOverlay::Draw(*device);
        device->EndFrame();
    }
}
BENCHMARK(BM_AdWorldOverlayDraw)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
