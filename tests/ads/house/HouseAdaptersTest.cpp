/*
 * Holds two house-ad adapters to the same expectations over one view, and checks a placeholder
 * adapter base separately. A house adapter is ready only after Init and only for the formats given
 * there. Its show calls go to the view, the test closes or skips the window that opens, and the
 * outcome returns through the callback. The placeholder has no view and answers a show within the
 * call itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HouseAdsSupport.h"
#include "ads/house/ADummyAdsImplementation.h"
#include "ads/house/BackFillImplementation.h"
#include "ads/house/CrossPromoImplementation.h"

using ads::AdsType;

namespace {

// RewardedInterstitial is left out on purpose: the readiness test needs a format that Init was not
// given.
const std::vector<AdsType> SERVICE_TYPES{AdsType::AppOpen, AdsType::Banner, AdsType::Interstitial, AdsType::Reward};

class HouseAdaptersTest : public house_test::HouseAdsFixture {
protected:
    void SetUp() override {
        // The base registers the classes and sets the device profile and configuration that
        // MakeView builds on, so it runs first.
        HouseAdsFixture::SetUp();
        MakeView();
    }
    // Both house adapters behave alike but for their identity.
    std::vector<std::unique_ptr<ads::IAdsImplementation>> Adapters() {
        // Both adapters hold the same view, so in a loop the first has to end its shows before the
        // second begins.
        std::vector<std::unique_ptr<ads::IAdsImplementation>> list;
        list.push_back(std::make_unique<ads::BackFillImplementation>(view));
        list.push_back(std::make_unique<ads::CrossPromoImplementation>(view));
        return list;
    }
};

TEST_F(HouseAdaptersTest, Identities) {
    ads::BackFillImplementation backFill(view);
    ads::CrossPromoImplementation crossPromo(view);
    EXPECT_EQ(backFill.ImplId(), "BackFill");
    EXPECT_EQ(backFill.PriorityId(), "backfill");
    EXPECT_EQ(backFill.Description(), "");
    EXPECT_EQ(crossPromo.ImplId(), "CrossPromo");
    EXPECT_EQ(crossPromo.PriorityId(), "crosspromo");
    EXPECT_EQ(crossPromo.Description(), "Not supported");
}

TEST_F(HouseAdaptersTest, ReadyExactlyForTheFormatsOfInit) {
    for (auto& adapter : Adapters()) {
        SCOPED_TRACE(adapter->ImplId());
        EXPECT_FALSE(adapter->IsReadyForShow(AdsType::Reward)) << "before Init";
        adapter->Init(SERVICE_TYPES);
        for (AdsType t : SERVICE_TYPES) EXPECT_TRUE(adapter->IsReadyForShow(t)) << ads::ToString(t);
        EXPECT_FALSE(adapter->IsReadyForShow(AdsType::RewardedInterstitial));
        EXPECT_FALSE(adapter->IsReadyForShow(AdsType::Unknown));
    }
}

TEST_F(HouseAdaptersTest, BackFillInitLogsTheDeviceLanguage) {
    // Set before Init, which is when the language is logged. The underscore of "it_IT" comes out
    // as a dash.
    engine::Platform::SetSystemLanguageOverride("it_IT");
    ads::BackFillImplementation backFill(view);
    backFill.Init(SERVICE_TYPES);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "CrossPromo lang - it-IT"));
}

TEST_F(HouseAdaptersTest, ShowsGoToTheViewAndItsWindowsDecideTheReward) {
    for (auto& adapter : Adapters()) {
        SCOPED_TRACE(adapter->ImplId());
        adapter->Init(SERVICE_TYPES);
        std::vector<bool> rewards;
        adapter->ShowReward([&](bool earned) { rewards.push_back(earned); });
        EXPECT_TRUE(adapter->IsExecutionNow(AdsType::Reward));
        EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Interstitial));
        // The first showing is closed after 10.2 s of stepped time and the second is skipped with
        // no wait, which gives true and then false.
        Run(10.2);
        Window("Reward")->Close();
        adapter->ShowReward([&](bool earned) { rewards.push_back(earned); });
        Window("Reward")->Skip();
        EXPECT_EQ(rewards, (std::vector<bool>{true, false}));
        EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Reward));

        int interstitials = 0;
        adapter->ShowInterstitial([&] { ++interstitials; });
        EXPECT_TRUE(adapter->IsExecutionNow(AdsType::Interstitial));
        // The interstitial callback carries no result, so a skip counts as a close like any other.
        Window("Interstitial")->Skip();
        EXPECT_EQ(interstitials, 1);

        adapter->ShowBanner();
        EXPECT_TRUE(adapter->IsExecutionNow(AdsType::Banner));
        // The size has a height only while the banner is up, and falls back to zero once it is
        // hidden.
        EXPECT_GT(adapter->GetBannerSize().y, 0.0f);
        adapter->HideBanner();
        EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Banner));
        EXPECT_EQ(adapter->GetBannerSize(), engine::Vector2(0, 0));
    }
}

TEST_F(HouseAdaptersTest, AppOpenCompletesAtOnceWithoutShowingAnything) {
    for (auto& adapter : Adapters()) {
        adapter->Init(SERVICE_TYPES);
        int closes = 0;
        adapter->ShowAppOpen([&] { ++closes; });
        // An empty callback is accepted, so closes stays at one after two calls.
        adapter->ShowAppOpen({});
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(adapter->IsExecutionNow(AdsType::AppOpen));
        adapter->SetAppOpen_IsPaused(true);
        // The pause request is not kept: the flag still reads false after being set to true.
        EXPECT_FALSE(adapter->AppOpen_IsPaused());
        // The recorder covers the whole loop, so neither adapter may have paused or resumed the
        // service up to here.
        EXPECT_TRUE(adsService.calls.empty());
    }
}

class TestDummy final : public ads::ADummyAdsImplementation {
public:
    std::string ImplId() const override { return "YandexWeb"; }
};

TEST(ADummyAdsImplementationTest, NeverReadyAndAnswersEveryShowAtOnce) {
    TestDummy dummy;
    // Built from the derived class's ImplId in lower case with "_dummy" added.
    EXPECT_EQ(dummy.PriorityId(), "yandexweb_dummy");
    EXPECT_EQ(dummy.Description(), "DUMMY!");
    dummy.Init(SERVICE_TYPES);
    // Init has just been given four of these five formats, and the answer is still no.
    for (AdsType t : {AdsType::Banner, AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial,
                      AdsType::AppOpen}) {
        EXPECT_FALSE(dummy.IsReadyForShow(t));
        EXPECT_FALSE(dummy.IsExecutionNow(t));
    }
    std::vector<bool> rewards;
    int closes = 0;
    dummy.ShowReward([&](bool earned) { rewards.push_back(earned); });
    dummy.ShowRewardedInterstitial([&](bool earned) { rewards.push_back(earned); });
    dummy.ShowInterstitial([&] { ++closes; });
    dummy.ShowAppOpen([&] { ++closes; });
    dummy.ShowReward({});
    dummy.ShowInterstitial({});
    // The two reward formats answer false once each, and the empty callback adds nothing.
    EXPECT_EQ(rewards, (std::vector<bool>{false, false}));
    EXPECT_EQ(closes, 2);
    dummy.ShowBanner();
    EXPECT_EQ(dummy.GetBannerSize(), engine::Vector2(0, 0));
    EXPECT_FALSE(dummy.AppOpen_IsPaused());
    dummy.SetAppOpen_IsPaused(true);
    // Unlike the house adapters, this one keeps the flag it is given.
    EXPECT_TRUE(dummy.AppOpen_IsPaused());
}

}  // namespace
