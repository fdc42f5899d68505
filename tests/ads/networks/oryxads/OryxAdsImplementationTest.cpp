// The OryxAds adapter over the SDK stand-in: the start that completes once, the formats' cycles,
// the rewarded close's gain flag, show and banner failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/networks/oryxads/OryxAdsImplementation.h"
#include "ads/networks/support/NetworkAdapterFixture.h"

namespace ads::testing {
namespace {

using sdk::world::AdFormat;
using sdk::world::AdNetwork;
using sdk::world::AdWorldDescription;
using sdk::world::FillPlan;

// Runs an OryxAdsImplementation in a described ad world and checks its callbacks, log lines and
// load requests as time moves on. The description goes to Use before Start, which builds the
// adapter and runs long enough for a normal init and first load. A show then ends by the test's
// close or by a failure, and the adapter reloads after a delay. The start state is shared by the
// whole process, so a second adapter can't start once the first has.
const std::vector<AdsType> AllFormats{AdsType::AppOpen, AdsType::Banner, AdsType::Interstitial, AdsType::Reward};

class OryxAdsImplementationTest : public NetworkAdapterFixture {
protected:
    void SetUp() override {
        NetworkAdapterFixture::SetUp();
        provider.Store().OryxAds_gameId = "GAME-9";
        provider.Store().OryxAds_idInterstitial = "video";
        provider.Store().OryxAds_idReward = "rewardedVideo";
        provider.Store().OryxAds_idBanner = "banner";
    }
    void TearDown() override {
        if (oryx) oryx->Dispose();
        // The order matters: Dispose first, then the wait for the worker, and only then the
        // destruction, so that no work still in progress can meet a destroyed adapter. The
        // fixture, whose container the adapter was given, goes last.
        Ads().WaitWorkerIdle();
        oryx.reset();
        NetworkAdapterFixture::TearDown();
    }
    static AdWorldDescription World() {
        AdWorldDescription d = AdWorldDescription::Default();
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Reward, AdFormat::Banner}) {
            d.Format(AdNetwork::OryxAds, f).latencySeconds = 0.2;
            d.Format(AdNetwork::OryxAds, f).durationSeconds = 0.5;
            // No automatic close: the 0.5 s duration only decides whether a rewarded view was
            // complete, and the ad stays up until the test closes it.
            d.Format(AdNetwork::OryxAds, f).closeAfterSeconds.reset();
        }
        d.Network(AdNetwork::OryxAds).initLatencySeconds = 0.3;
        return d;
    }
    void Start(const std::vector<AdsType>& formats = AllFormats) {
        oryx = std::make_unique<OryxAdsImplementation>(container);
        oryx->Init(formats);
        // Init and load take 0.3 + 0.2 = 0.5 s in the World timings, so one second leaves the
        // filled formats ready.
        Run(1.0);
    }
    std::unique_ptr<OryxAdsImplementation> oryx;
};

TEST_F(OryxAdsImplementationTest, TheStartCompletesOnceWhenTheListenerAndThePollMeet) {
    Use(World());
    Start();
    EXPECT_EQ(OryxAdsImplementation::State(), OryxAdsImplementation::InitState::Finished);
    // Two paths can report the finished start, the SDK's listener and the adapter's own poll. A
    // count of exactly one, here and for the format's Init line, shows that the second to arrive
    // does nothing.
    EXPECT_EQ(Logged("Oryx Ads initialization complete."), 1);
    EXPECT_EQ(Logged("OryxAds - Interstitial - Init"), 1);
    EXPECT_EQ(oryx->Description(), "Standalone 3.3.0");
    for (AdsType t : {AdsType::Interstitial, AdsType::Reward, AdsType::Banner})
        EXPECT_TRUE(oryx->IsReadyForShow(t)) << ToString(t);
    EXPECT_FALSE(oryx->IsReadyForShow(AdsType::AppOpen));
    int appOpen = 0;
    oryx->ShowAppOpen([&] { ++appOpen; });
    EXPECT_EQ(appOpen, 1);
    EXPECT_THROW(oryx->ShowRewardedInterstitial([](bool) {}), std::logic_error);
    OryxAdsImplementation second(container);
    // Called directly on an adapter that was never put through Init: the refusal depends on the
    // shared state, not on this object.
    EXPECT_THROW(second.InitOryxAds({}), std::runtime_error);
}

TEST_F(OryxAdsImplementationTest, AFailedStartIsLoggedAndThePollStillCompletesItWhenTheSdkRecovers) {
    AdWorldDescription d = World();
    d.Network(AdNetwork::OryxAds).initError = sdk::world::SdkError{0, "Bad game id"};
    // The error is reported during Start's first second, when the SDK hasn't recovered yet. The 3
    // s run below leads to about 4 s, which leaves room for the recovery at 2 s, the next poll and
    // a 0.2 s load.
    d.Network(AdNetwork::OryxAds).initRecoversAfterSeconds = 2.0;
    Use(d);
    Start();
    EXPECT_EQ(Logged("Oryx Ads Initialization Failed: INTERNAL_ERROR - Bad game id"), 1);
    EXPECT_FALSE(oryx->IsReadyForShow(AdsType::Interstitial));
    Run(3.0);
    EXPECT_EQ(Logged("Oryx Ads initialization complete."), 1);
    EXPECT_TRUE(oryx->IsReadyForShow(AdsType::Interstitial));
}

TEST_F(OryxAdsImplementationTest, TheRewardIsTheCompletedCloseAndASkipGivesNothing) {
    struct Case {
        bool watched;
        bool gain;
    };
    Use(World());
    Start({AdsType::Reward});
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.watched ? "watched" : "skipped");
        // Both cases use one adapter, so this pause lets the reload after the first case's close
        // finish before the second show.
        Run(2.0);
        ASSERT_TRUE(oryx->IsReadyForShow(AdsType::Reward));
        std::vector<bool> results;
        oryx->ShowReward([&](bool gain) { results.push_back(gain); });
        // The video lasts 0.5 s: 0.8 s is a complete view and 0.1 s a skip. Even after 0.8 s the
        // show still counts as running, because only the close ends it.
        Run(c.watched ? 0.8 : 0.1);
        EXPECT_TRUE(oryx->IsExecutionNow(AdsType::Reward));
        Ads().CloseFullScreenAd();
        Run(0.2);
        EXPECT_EQ(results, std::vector<bool>{c.gain});
        EXPECT_GE(Logged(std::string("OryxAds - Reward - OnClosed: gain=") + (c.gain ? "True" : "False")), 1);
        EXPECT_FALSE(oryx->IsExecutionNow(AdsType::Reward));
    }
}

TEST_F(OryxAdsImplementationTest, AShowFailureCallsBackAtOnceAndReloadsAfterTheErrorDelay) {
    AdWorldDescription d = World();
    // A chance of 1 makes the show fail although the ad has loaded, so the callback must come
    // without any close.
    d.Format(AdNetwork::OryxAds, AdFormat::Interstitial).openFailureChance = 1;
    Use(d);
    Start({AdsType::Interstitial});
    int calls = 0;
    oryx->ShowInterstitial([&] { ++calls; });
    Run(0.2);
    EXPECT_EQ(calls, 1);
    // Only the interstitial was started, so the count is its own. At 14.2 s after the show there
    // is still no new load and at 15.7 s there is exactly one, which places the error delay
    // between the two.
    const int loads = Journaled("oryxads.Load");
    Run(14.0, 0.25);
    EXPECT_EQ(Journaled("oryxads.Load"), loads);
    Run(1.5, 0.25);
    EXPECT_EQ(Journaled("oryxads.Load"), loads + 1);
}

TEST_F(OryxAdsImplementationTest, ABannerLoadFailureIsOnlyLoggedAndAStartWithoutBannerNeverLoadsOne) {
    AdWorldDescription d = World();
    d.Format(AdNetwork::OryxAds, AdFormat::Banner).fill.kind = FillPlan::Kind::Never;
    Use(d);
    Start({AdsType::Banner, AdsType::Interstitial});
    Run(30.0, 0.5);
    EXPECT_FALSE(oryx->IsReadyForShow(AdsType::Banner));
    // One request in 30 s: unlike a failed interstitial show, a failed banner load isn't followed
    // by another attempt.
    EXPECT_EQ(Journaled("oryxads.Banner.Load"), 1);
    oryx->ShowBanner();
    EXPECT_EQ(Logged("OryxAds - Banner - Can't Show: False, True"), 1);
}

// Static conversion, tested without a fixture or a started SDK. Unlike Kidoz, this SDK has a
// position for the exact centre, so only the left and right centre sides are refused.
TEST(OryxAdsBannerPositionTest, ConvertsEveryPositionButTheCentreSides) {
    using sdk::oryxads::BannerPosition;
    const std::vector<std::pair<BannerPos, BannerPosition>> mapped{
        {BannerPos::TOP_LEFT, BannerPosition::TOP_LEFT},         {BannerPos::TOP_CENTER, BannerPosition::TOP_CENTER},
        {BannerPos::TOP_RIGHT, BannerPosition::TOP_RIGHT},       {BannerPos::BOTTOM_LEFT, BannerPosition::BOTTOM_LEFT},
        {BannerPos::BOTTOM_CENTER, BannerPosition::BOTTOM_CENTER}, {BannerPos::BOTTOM_RIGHT, BannerPosition::BOTTOM_RIGHT},
        {BannerPos::CENTER_CENTER, BannerPosition::CENTER}};
    for (auto [pos, code] : mapped) EXPECT_EQ(OryxAdsBanner::ConvertBannerPos_Tovel2OryxAds(pos), code) << ToString(pos);
    for (BannerPos pos : {BannerPos::CENTER_LEFT, BannerPos::CENTER_RIGHT}) {
        try {
            OryxAdsBanner::ConvertBannerPos_Tovel2OryxAds(pos);
            // Reached only if the conversion returns; otherwise a missing exception would go
            // unnoticed.
            ADD_FAILURE() << "no exception for " << ToString(pos);
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Strange use of '" + ToString(pos) +
                                                 "' (Can't convert 'Tovel' BannerPos into 'OryxAds' BannerPosition)");
        }
    }
}

}  // namespace
}  // namespace ads::testing
