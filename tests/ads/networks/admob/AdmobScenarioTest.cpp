// The Google Play ads service with the real AdMob adapter in front of a house adapter, over the
// simulated ad worlds: AdMob's banner takes over from the house banner at a re-check, a rewarded
// request is served by AdMob, the house ad serves when no network fills, and on a flaky world
// every caller hears back exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/networks/admob/AdmobImplementation.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "ads/support/AdsServiceFixture.h"
#include "sdk/world/AdWorld.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"

using sdk::world::AdWorld;

namespace ads::testing {
namespace {

class AdmobScenarioTest : public AdsServiceFixture {
protected:
    void SetUp() override {
        AdsServiceFixture::SetUp();
        server.Answer(200, R"({"ads_priority": ["admob"]})");
        provider.Store().Admob_idInterstitial = "unit-interstitial";
        provider.Store().Admob_idReward = "unit-reward";
        provider.Store().Admob_idBanner = "unit-banner";
        house->fake.SetReady(AdsType::Banner, true);
        house->fake.SetReady(AdsType::Reward, true);
        house->fake.SetReady(AdsType::Interstitial, true);
    }
    void TearDown() override {
        adapter.reset();
        AdsServiceFixture::TearDown();
    }
    // The service on AdMob and the house adapter, in a world where consent is stored.
    void StartOn(const std::string& worldName) {
        ASSERT_TRUE(AdWorld::Instance().Use(worldName));
        AdWorld::Instance().WriteStoredConsent(sdk::world::StoredConsent::Consented);
        // The fixture's bindings, plus the main-thread executor the adapter hands its SDK answers to.
        container.Bind<shell::IAppConfigProvider>().FromInstance(&provider);
        container.Bind<IAppOpenEventDispatcher>().To<AppOpenEventDispatcher>();
        container.Bind<shell::GlobalRoutinePlayer>().FromNewComponentOnNewObject();
        container.Bind<RemotePriorityAndDisabling>();
        container.Bind<shell::IMainThreadExecutor>().To<shell::OryxMainThreadDispatcher>().FromNewComponentOnNewObject();
        container.CompleteInstallation();
        container.Resolve<shell::IMainThreadExecutor>();  // drains from the first frame
        dispatcher = static_cast<AppOpenEventDispatcher*>(container.Resolve<IAppOpenEventDispatcher>());
        adapter = std::make_shared<AdmobImplementation>(container);
        service = world.CreateObject("AdsService")->AddComponent<AdsService>();
        service->ConstructWithImplementations(&container, {adapter, house}, std::nullopt);
        Start();
        ASSERT_TRUE(FinishPriority());
        ASSERT_EQ(UsedIds(), (std::vector<std::string>{"Admob", "BackFill"}));
    }
    // One frame, then whatever the world handed its worker thread has run, so that the next frame
    // drains it: the frame count, not the machine's load, decides when an answer arrives.
    void Frame() {
        Frames(1);
        AdWorld::Instance().WaitWorkerIdle();
    }
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Presses the close button of the stand-in ad on screen once its countdown has run out.
    bool WatchAndClose() {
        if (!FramesUntil([] { return AdWorld::Instance().FullScreenAd().has_value(); })) return false;
        if (!FramesUntil([] { return AdWorld::Instance().FullScreenAd()->remainingSeconds <= 0; })) return false;
        AdWorld::Instance().CloseFullScreenAd();
        return true;
    }

    std::shared_ptr<AdmobImplementation> adapter;
};

TEST_F(AdmobScenarioTest, OnTheDefaultWorldAdmobTakesOverTheBannerAndServesTheRewardedUnlock) {
    StartOn("default");
    service->ShowBanners();
    EXPECT_TRUE(house->fake.bannerVisible) << "the house banner goes up first";

    // AdMob's banner loads; the next re-check (every 30 s of game time here) swaps it in.
    ASSERT_TRUE(FramesUntil([&] { return adapter->IsReadyForShow(AdsType::Banner); }));
    ASSERT_TRUE(FramesUntil([&] { return adapter->IsExecutionNow(AdsType::Banner); }, 400));
    EXPECT_FALSE(house->fake.bannerVisible);
    ASSERT_EQ(AdWorld::Instance().VisibleBanners().size(), 1u);
    EXPECT_EQ(service->GetBannerSize(), adapter->GetBannerSize());

    // The rewarded unlock: AdMob is ready, so it serves, and the reward comes back once, true.
    ASSERT_TRUE(FramesUntil([&] { return service->IsReadyForShow_RealAd(AdsType::Reward); }));
    std::vector<bool> results;
    service->ShowReward([&](bool earned) { results.push_back(earned); });
    EXPECT_FALSE(house->fake.IsShowing());
    ASSERT_TRUE(WatchAndClose());
    ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }));
    Frames(20);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
    EXPECT_TRUE(adapter->IsExecutionNow(AdsType::Banner)) << "the banner is back after the full-screen ad";
}

TEST_F(AdmobScenarioTest, OnTheNoFillWorldTheHouseAdServes) {
    StartOn("no-fill");
    service->ShowBanners();
    Frames(400);  // several re-checks and failed AdMob loads
    EXPECT_TRUE(house->fake.bannerVisible);
    EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Banner));
    EXPECT_FALSE(service->IsReadyForShow_RealAd(AdsType::Reward));

    std::vector<bool> results;
    service->ShowReward([&](bool earned) { results.push_back(earned); });
    ASSERT_TRUE(house->fake.IsShowing()) << "the house ad took the request";
    house->fake.Close(true);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(AdmobScenarioTest, OnTheFlakyWorldEveryCallerHearsBackExactlyOnce) {
    StartOn("flaky");
    service->ShowBanners();
    int interstitialCalls = 0, interstitialRequests = 0;
    int rewardCalls = 0, rewardRequests = 0;
    for (int round = 0; round < 12; ++round) {
        FramesUntil([&] { return service->IsReadyForShow_RealAd(AdsType::Reward); }, 100);
        const bool realReward = service->IsReadyForShow_RealAd(AdsType::Reward);
        ++rewardRequests;
        int before = rewardCalls;
        service->ShowReward([&](bool) { ++rewardCalls; });
        if (house->fake.IsShowing()) house->fake.Close(round % 2 == 0);
        if (realReward) WatchAndClose();
        FramesUntil([&] { return rewardCalls > before; }, 300);

        ++interstitialRequests;
        before = interstitialCalls;
        const bool realInterstitial = service->IsReadyForShow_RealAd(AdsType::Interstitial);
        service->ShowInterstitial([&] { ++interstitialCalls; });
        if (house->fake.IsShowing()) house->fake.Close();
        if (realInterstitial) WatchAndClose();
        FramesUntil([&] { return interstitialCalls > before; }, 300);
    }
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(rewardCalls, rewardRequests);
    EXPECT_EQ(interstitialCalls, interstitialRequests);
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
    EXPECT_EQ(house->fake.showsWhileNotReady, 0);
}

}  // namespace
}  // namespace ads::testing
