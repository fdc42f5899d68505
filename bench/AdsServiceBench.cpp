// The ads service's own costs: choosing the adapter for a request among four (three network
// adapters and the house ad, the ready one at each position), a whole interstitial request that
// shows and closes, and the service's share of a frame (cooldown, banner re-check timer).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "ads/adapter_set/AppOpenEventDispatcher.h"
#include "ads/house/BackFillImplementation.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "ads/service/AdsService.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/ServerUriProvider.h"
#include "shell/config/TargetStore.h"
#include "shell/runtime/GlobalRoutinePlayer.h"

namespace {

// An adapter whose readiness is a set lookup, as cheap as the rules ask of a real one; its
// shows close at once.
template <class Base>
class BenchAdapter : public Base {
public:
    template <class... A>
    BenchAdapter(std::string id, A... args) : Base(args...), _id(std::move(id)) {}
    std::string ImplId() const override { return _id; }
    std::string Description() const override { return ""; }
    std::string PriorityId() const override { return _id; }
    void Init(const std::vector<ads::AdsType>&) override {}
    void ShowReward(ads::RewardCloseCallback cb) override { cb(true); }
    void ShowRewardedInterstitial(ads::RewardCloseCallback cb) override { cb(true); }
    void ShowInterstitial(ads::CloseCallback cb) override { cb(); }
    void ShowAppOpen(ads::CloseCallback cb) override { cb(); }
    void ShowBanner() override { _banner = true; }
    void HideBanner() override { _banner = false; }
    engine::Vector2 GetBannerSize() const override { return _banner ? engine::Vector2{320, 50} : engine::Vector2{0, 0}; }
    bool AppOpen_IsPaused() const override { return false; }
    void SetAppOpen_IsPaused(bool) override {}
    bool IsReadyForShow(ads::AdsType t) const override { return ready.count(t) != 0; }
    bool IsExecutionNow(ads::AdsType t) const override { return t == ads::AdsType::Banner && _banner; }
    void Dispose() override {}
    std::set<ads::AdsType> ready;

private:
    std::string _id;
    bool _banner = false;
};

class NetworkBase : public ads::IAdsImplementation {};
class HouseBase : public ads::BackFillImplementation {
public:
    HouseBase() : ads::BackFillImplementation(nullptr) {}
};
using Network = BenchAdapter<NetworkBase>;
using House = BenchAdapter<HouseBase>;

class Provider final : public shell::IAppConfigProvider {
public:
    Provider() {
        auto& store = config.MobileStoreConfigs[shell::TargetStore::StoreId()];
        store.BannerCheckDelaySeconds = 30;
        store.InterstitialColdownSeconds = 0;
    }
    const shell::AppConfig& AppConfig() const override { return config; }
    shell::AppConfig config;
};

// A started service with four adapters in use: "n0", "n1", "n2" and the house ad, in that order.
struct Setup {
    Setup() {
        engine::Log::SetConsoleEnabled(false);
        dir = std::filesystem::temp_directory_path() / "pavlette_ads_bench";
        std::filesystem::create_directories(dir);
        engine::Platform::SetPersistentDataPath(dir);
        std::ofstream(ads::RemotePriorityAndDisabling::CacheFilePath()) << R"({"ads_priority": ["n0", "n1", "n2"]})";
        shell::ServerUriProvider::SetAdConfigUriOverride("http://127.0.0.1:1/");  // refused: the cache applies
        engine::Platform::SetReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
        container.Bind<shell::IAppConfigProvider>().FromInstance(&provider);
        container.Bind<ads::IAppOpenEventDispatcher>().To<ads::AppOpenEventDispatcher>();
        container.Bind<shell::GlobalRoutinePlayer>().FromNewComponentOnNewObject();
        container.Bind<ads::RemotePriorityAndDisabling>();
        container.CompleteInstallation();
        for (int i = 0; i < 3; ++i) network.push_back(std::make_shared<Network>("n" + std::to_string(i)));
        ads::ImplementationList all(network.begin(), network.end());
        all.push_back(house);
        service = world.CreateObject("AdsService")->AddComponent<ads::AdsService>();
        service->ConstructWithImplementations(&container, all);
        service->Init({ads::AdsType::AppOpen, ads::AdsType::Banner, ads::AdsType::Interstitial, ads::AdsType::Reward});
        for (int i = 0; i < 5000 && service->ImplementationsToTrack().size() < 4; ++i) {
            world.Step(0.001, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Setup() {
        shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt);
        engine::Platform::SetReachabilityOverride(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The adapter at `position` (0 = first in priority) is the only one ready for `t`.
    void ReadyAt(int position, ads::AdsType t) {
        for (auto& n : network) n->ready.erase(t);
        house->ready.erase(t);
        if (position < 3)
            network[position]->ready.insert(t);
        else
            house->ready.insert(t);
    }

    std::filesystem::path dir;
    engine::World world;
    Provider provider;
    engine::DiContainer container{world};
    std::vector<std::shared_ptr<Network>> network;
    std::shared_ptr<House> house = std::make_shared<House>("backfill");
    ads::AdsService* service = nullptr;
};

void BM_ChooseAdapterAmongFour(benchmark::State& state) {
    Setup s;
    if (s.service->ImplementationsToTrack().size() != 4) state.SkipWithError("the priority step did not finish");
    s.ReadyAt(static_cast<int>(state.range(0)), ads::AdsType::Reward);
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.service->IsReadyForShow(ads::AdsType::Reward));
        benchmark::DoNotOptimize(s.service->IsReadyForShow_RealAd(ads::AdsType::Reward));
    }
}
BENCHMARK(BM_ChooseAdapterAmongFour)->DenseRange(0, 3);

// A whole request: choice, bookkeeping (sound, four format pauses, the safety routine), the
// adapter's close and the caller's callback.
void BM_InterstitialRequestThatShowsAndCloses(benchmark::State& state) {
    Setup s;
    if (s.service->ImplementationsToTrack().size() != 4) state.SkipWithError("the priority step did not finish");
    s.ReadyAt(static_cast<int>(state.range(0)), ads::AdsType::Interstitial);
    std::int64_t closes = 0;
    for (auto _ : state) s.service->ShowInterstitial([&] { ++closes; });
    state.counters["closes"] = static_cast<double>(closes);
}
BENCHMARK(BM_InterstitialRequestThatShowsAndCloses)->Arg(0)->Arg(3);

// One frame of a world that holds only the service, its banner up; the empty world's frame is
// the baseline.
void BM_ServiceFrame(benchmark::State& state) {
    Setup s;
    s.ReadyAt(3, ads::AdsType::Banner);
    s.service->ShowBanners();
    if (!s.service->IsBannerShowed()) state.SkipWithError("no banner");
    for (auto _ : state) s.world.Step(1.0 / 60);
}
BENCHMARK(BM_ServiceFrame);

void BM_EmptyWorldFrame(benchmark::State& state) {
    engine::World world;
    world.CreateObject("Nothing");
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_EmptyWorldFrame);

}  // namespace
BENCHMARK_MAIN();
