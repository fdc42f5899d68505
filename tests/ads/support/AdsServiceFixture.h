/*
 * Lets a test drive the ads service step by step, with adapter readiness, the server's answer,
 * store settings and time all under its control. SetUp points process-wide settings at a private
 * folder and the loopback server, and a test may then change the answer or the settings before
 * building. Build wires the container and creates the service, Start initialises it, and
 * FinishPriority steps frames until the downloaded order has been applied. From there Frames and
 * Tap move the world on, while the test scripts the fakes through the pointers the fixture keeps.
 */
#pragma once
// An ads service on its own object with scripted adapters (AdMob, Kidoz, OryxAds fakes and a
// house adapter), a loopback priority server and hand-stepped frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/adapter_set/AppOpenEventDispatcher.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "ads/service/AdsService.h"
#include "ads/support/FakeAdsImplementation.h"
#include "ads/support/FakeHouseAdapter.h"
#include "ads/support/PriorityServer.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/ServerUriProvider.h"
#include "shell/config/TargetStore.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "support/FreshProcess.h"

namespace ads::testing {

// Settings chosen by each test.
class FakeAppConfigProvider final : public shell::IAppConfigProvider {
public:
    // Hands out the live object, so a later edit through Store() shows to whoever reads through
    // this reference.
    const shell::AppConfig& AppConfig() const override { return config; }
    shell::MobileStoreConfig& Store() { return config.MobileStoreConfigs[shell::TargetStore::StoreId()]; }
    shell::AppConfig config;
};

class AdsServiceFixture : public test::FreshProcess {
protected:
    void SetUp() override {
        // The process id keeps test processes running in parallel out of each other's folder.
        dataDir = std::filesystem::temp_directory_path() / ("pavlette_adsservice_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        engine::Platform::SetPersistentDataPath(dataDir);
        engine::Platform::SetReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
        shell::ServerUriProvider::SetAdConfigUriOverride(server.BaseUri());
        // Matches the priority ids of the admob and kidoz fakes but not "oryxads_standalone", so a
        // test that wants OryxAds used must set another answer before Start.
        server.Answer(200, R"({"ads_priority": ["admob", "kidoz_standalone"]})");
        engine::AudioDevice::SetPaused(false);
        provider.Store().BannerCheckDelaySeconds = 30;
        provider.Store().InterstitialColdownSeconds = 0;
    }
    void TearDown() override {
        engine::AudioDevice::SetPaused(false);
        shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt);
        engine::Platform::SetReachabilityOverride(std::nullopt);
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Makes the service on the adapters AdMob, Kidoz, OryxAds, house (in that build order).
    void Build(ImplementationList implementations = {}, std::optional<shell::StoreId> store = std::nullopt) {
        // An empty list means the default four, so a service without adapters can't be built
        // through here.
        if (implementations.empty()) implementations = {admob, kidoz, oryx, house};
        container.Bind<shell::IAppConfigProvider>().FromInstance(&provider);
        container.Bind<IAppOpenEventDispatcher>().To<AppOpenEventDispatcher>();
        container.Bind<shell::GlobalRoutinePlayer>().FromNewComponentOnNewObject();
        container.Bind<RemotePriorityAndDisabling>();
        container.CompleteInstallation();
        // The downcast holds only because the interface was bound to AppOpenEventDispatcher above;
        // change both together.
        dispatcher = static_cast<AppOpenEventDispatcher*>(container.Resolve<IAppOpenEventDispatcher>());
        service = world.CreateObject("AdsService")->AddComponent<AdsService>();
        service->ConstructWithImplementations(&container, std::move(implementations), store);
    }
    // RewardedInterstitial is not asked for; a test that needs it calls Init itself instead.
    void Start() { service->Init({AdsType::AppOpen, AdsType::Banner, AdsType::Interstitial, AdsType::Reward}); }
    // Frames without game time until the priority step put the network adapters in use.
    bool FinishPriority() {
        const std::size_t before = service->ImplementationsToTrack().size();
        for (int i = 0; i < 10000; ++i) {
            // The log line also ends the wait when the step leaves the adapter count unchanged.
            // The 10000 rounds sleep at least 1 ms each, so giving up takes 10 seconds or more.
            if (service->ImplementationsToTrack().size() != before || log.ContainsSubstring(engine::LogLevel::Info, "RemotePriority.Process DONE"))
                return true;
            world.Step(0.001, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void BuildAndStart() {
        Build();
        Start();
        // A failed ASSERT leaves only this helper; the calling test goes on unless it wraps the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(FinishPriority());
    }
    void Frames(int count, double seconds = 0.1) {
        // With the default 0.1 s, about 300 frames cover the 30 s banner delay from SetUp.
        for (int i = 0; i < count; ++i) world.Step(seconds, seconds);
    }
    // A primary-button press in the next frame.
    void Tap() {
        engine::Input::BeginFrame();
        engine::Input::FeedMouseButton(true, {10, 10});
        world.Step(0.016, 0.016);
        // The release gets a frame of its own, so a tap takes two frames, 0.032 s of game time.
        engine::Input::BeginFrame();
        engine::Input::FeedMouseButton(false, {10, 10});
        world.Step(0.016, 0.016);
    }
    std::vector<std::string> UsedIds() const {
        std::vector<std::string> ids;
        for (const auto& impl : service->ImplementationsToTrack()) ids.push_back(impl->ImplId());
        return ids;
    }

    std::filesystem::path dataDir;
    PriorityServer server;
    engine::World world;
    engine::LogCapture log;
    FakeAppConfigProvider provider;
    // Built from world and given a pointer to provider, so it must stay declared after both: it is
    // then destroyed before them.
    engine::DiContainer container{world};
    AppOpenEventDispatcher* dispatcher = nullptr;
    AdsService* service = nullptr;
    // Shared with the service, so a test can still change readiness or close an ad after Build.
    std::shared_ptr<FakeAdsImplementation> admob = std::make_shared<FakeAdsImplementation>("Admob", "admob");
    std::shared_ptr<FakeAdsImplementation> kidoz = std::make_shared<FakeAdsImplementation>("Kidoz", "kidoz_standalone");
    std::shared_ptr<FakeAdsImplementation> oryx = std::make_shared<FakeAdsImplementation>("OryxAds", "oryxads_standalone");
    std::shared_ptr<FakeHouseAdapter> house = std::make_shared<FakeHouseAdapter>();
};

}  // namespace ads::testing
