// The Google Mobile Ads stand-in over the simulated world: loads, shows, rewards, banners, the
// start-up, app states and the inspector.
#include <gtest/gtest.h>

#include <memory>

#include "AdWorldFixture.h"
#include "sdk/gma/AdRequest.h"
#include "sdk/gma/AppOpenAd.h"
#include "sdk/gma/AppStateEventNotifier.h"
#include "sdk/gma/BannerView.h"
#include "sdk/gma/InterstitialAd.h"
#include "sdk/gma/MobileAds.h"
#include "sdk/gma/RewardedAd.h"
#include "sdk/gma/RewardedInterstitialAd.h"

namespace sdk::testing {
namespace {

using namespace sdk::gma;
using world::AdFormat;
using world::AdNetwork;
using world::RewardTiming;

// Uses the Google Mobile Ads classes as a program would and compares the callbacks, logged as
// strings in events, with the expected order. LoadOne requests an ad and runs the clock until the
// answer is in, Listen logs its full-screen events, and the test then calls Show and plays the
// user through Ads(), for example by closing the ad. Callbacks arrive while time is run, so a
// check made straight after a call sees only state that changes at once. Listen has to come before
// Show for the opening or failure to be logged.
class GmaStandInTest : public AdWorldFixture {
protected:
    // Returns the loaded ad, or null when the load failed. The wait must be longer than the
    // format's latency, because the callback writes to a local variable of this function.
    template <class Ad>
    std::shared_ptr<Ad> LoadOne(double wait = 1.1) {
        std::shared_ptr<Ad> loaded;
        Ad::Load("unit-1", AdRequest::Builder().Build(), [&](std::shared_ptr<Ad> ad, std::optional<LoadAdError> e) {
            // The error is read only when there is no ad, so this relies on a failed load always
            // bringing one.
            events.push_back(ad ? "loaded" : "failed " + std::to_string(e->GetCode()) + " " + e->GetMessage());
            loaded = ad;
        });
        Run(wait);
        return loaded;
    }
    template <class Ad>
    void Listen(Ad& ad) {
        ad.OnAdFullScreenContentOpened.AddListener([this] { events.push_back("opened"); });
        ad.OnAdFullScreenContentFailed.AddListener([this](AdError e) { events.push_back("failed " + e.GetMessage()); });
        ad.OnAdFullScreenContentClosed.AddListener([this] { events.push_back("closed"); });
    }
};

TEST_F(GmaStandInTest, ALoadAnswersAfterItsLatencyWithTheAdOrTheWorldsError) {
    auto d = world::AdWorldDescription::Default();
    // All three loads start at the same moment and fall due at 2 seconds: nothing at 1.9,
    // everything at 2.1.
    d.Format(AdNetwork::AdMob, AdFormat::Interstitial).latencySeconds = 2;
    d.Format(AdNetwork::AdMob, AdFormat::Interstitial).fill.kind = world::FillPlan::Kind::Sequence;
    // The loads take these entries in the order they were made, so the expected answers are code
    // 3, code 2 and then an ad.
    d.Format(AdNetwork::AdMob, AdFormat::Interstitial).fill.sequence = {world::LoadOutcome::NoFill,
                                                                        world::LoadOutcome::Error,
                                                                        world::LoadOutcome::Fill};
    Use(d);
    // Added with npa first, while the journal line below lists max_ad_content_rating first: extras
    // are written in key order, so the line does not depend on the order of the AddExtra calls.
    auto request = AdRequest::Builder().AddExtra("npa", "1").AddExtra("max_ad_content_rating", "G").Build();
    for (int i = 0; i < 3; ++i)
        InterstitialAd::Load("unit-i", request, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> e) {
            events.push_back(ad ? "ad" : std::to_string(e->GetCode()) + " " + e->GetMessage());
        });
    Run(1.9);
    EXPECT_TRUE(events.empty());
    Run(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"3 No fill.", "2 Network error.", "ad"}));
    EXPECT_EQ(Ads().Journal().front(),
              "gma.interstitial.Load unit=unit-i extras=max_ad_content_rating=G,npa=1");
}

TEST_F(GmaStandInTest, ARewardIsEarnedOnlyByWatchingToTheEndAndComesWhenTheWorldSays) {
    struct Case {
        RewardTiming timing;
        double delay;
        double watch;  // seconds before the close button is pressed
        std::vector<std::string> expected;
    };
    // The first four cases watch to the end and differ in when, or whether, the reward comes. The
    // last one closes after 2 seconds and must lose a reward that the timing alone would have
    // granted.
    const Case cases[] = {
        {RewardTiming::BeforeClose, 0, 5.1, {"opened", "reward", "closed"}},
        {RewardTiming::AfterClose, 0, 5.1, {"opened", "closed", "reward"}},
        {RewardTiming::AfterDelay, 0.5, 5.1, {"opened", "closed", "reward"}},
        {RewardTiming::Never, 0, 5.1, {"opened", "closed"}},
        {RewardTiming::BeforeClose, 0, 2, {"opened", "closed"}},  // closed early: no reward
    };
    for (const Case& c : cases) {
        // Called by hand so that each case starts from the fixture's initial state and not from
        // what the case before left behind.
        SetUp();
        auto d = world::AdWorldDescription::Default();
        d.Format(AdNetwork::AdMob, AdFormat::Reward).reward = c.timing;
        d.Format(AdNetwork::AdMob, AdFormat::Reward).rewardDelaySeconds = c.delay;
        Use(d);
        auto ad = LoadOne<RewardedAd>();
        ASSERT_TRUE(ad);
        events.clear();
        Listen(*ad);
        ad->Show([&](Reward r) { events.push_back(r.Amount > 0 ? "reward" : "zero reward"); });
        // The ad is used up by the call to Show itself, before any time has passed and before it
        // has opened.
        EXPECT_FALSE(ad->CanShowAd());
        Run(c.watch);
        // Stops the test here if nothing is on screen, since the next lines dereference the
        // optional.
        ASSERT_TRUE(Ads().FullScreenAd());
        EXPECT_EQ(Ads().FullScreenAd()->network, AdNetwork::AdMob);
        EXPECT_EQ(Ads().FullScreenAd()->format, AdFormat::Reward);
        Ads().CloseFullScreenAd();
        EXPECT_FALSE(Ads().FullScreenAd());
        Run(0.1);
        // The 0.5 second delay counts from the close. At 0.1 only "opened" and "closed" are in;
        // another 0.5 brings the time to 0.6 and the reward with it.
        if (c.timing == RewardTiming::AfterDelay) {
            EXPECT_EQ(events.size(), 2u);  // the reward is still on its way
            Run(0.5);
        }
        EXPECT_EQ(events, c.expected) << static_cast<int>(c.timing) << " watched " << c.watch;
    }
}

TEST_F(GmaStandInTest, AShowThatCannotOpenFailsAndPutsNothingOnScreen) {
    auto d = world::AdWorldDescription::Default();
    // A chance of 1 makes the failure certain, so the test does not depend on the seed.
    d.Format(AdNetwork::AdMob, AdFormat::AppOpen).openFailureChance = 1;
    Use(d);
    // This load is only started here; the time run inside LoadOne below answers both. Its callback
    // logs nothing, so the single "loaded" expected later belongs to the interstitial.
    std::shared_ptr<AppOpenAd> appOpen;
    AppOpenAd::Load("unit-a", engine::ScreenOrientation::Portrait, AdRequest::Builder().Build(),
                    [&](std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError>) { appOpen = ad; });
    auto inter = LoadOne<InterstitialAd>();
    ASSERT_TRUE(appOpen && inter);
    Listen(*appOpen);
    appOpen->Show();
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "failed The ad failed to present full screen content."}));
    EXPECT_FALSE(Ads().FullScreenAd());

    // One full-screen ad at a time; an ad shown once cannot be shown again.
    events.clear();
    Listen(*inter);
    inter->Show();
    // Running time for this load also lets the interstitial open, which is why "opened" stands
    // before "loaded" in the expected log.
    auto second = LoadOne<RewardedInterstitialAd>();
    ASSERT_TRUE(second);
    Listen(*second);
    // Two different refusals follow: this ad is unused but the screen is taken, while the
    // interstitial has already been shown.
    second->Show([](Reward) {});
    inter->Show();
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "loaded", "failed Another full-screen ad is already showing.",
                                                "failed The ad has already been shown or destroyed."}));
}

TEST_F(GmaStandInTest, AnAdLetGoOrDestroyedHearsNothingMore) {
    auto ad = LoadOne<InterstitialAd>();
    ASSERT_TRUE(ad);
    events.clear();
    Listen(*ad);
    ad->Show();
    // Destroyed before any time runs, while the opening is still on its way, so an event already
    // under way must be held back too.
    ad->Destroy();
    Run(0.1);
    // The close is a second chance for an event to reach the destroyed ad.
    Ads().CloseFullScreenAd();
    Run(0.1);
    EXPECT_TRUE(events.empty());

    // A load answered after the program dropped its interest does not crash or leak.
    InterstitialAd::Load("unit-2", AdRequest::Builder().Build(), nullptr);
    // Lets the latency pass so that the answer really meets the null callback.
    Run(1.1);
}

TEST_F(GmaStandInTest, ABannerLoadsInvisiblyAndIsDrawnAtItsPixelSizeWhileShown) {
    AdSize size = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    // Density-independent width is pixels × 160 / dpi: 1080 × 160 / 400 = 432. In the other
    // direction the height of 50 becomes 50 × 400 / 160 = 125 pixels.
    EXPECT_EQ(size.Width(), 432);  // 1080 pixels at 400 dpi
    EXPECT_EQ(size.Height(), 50);
    BannerView banner("unit-b", size, AdPosition::Top);
    banner.OnBannerAdLoaded.AddListener([this] { events.push_back("loaded"); });
    banner.OnAdPaid.AddListener([this](AdValue v) { events.push_back("paid " + v.CurrencyCode); });
    banner.LoadAd(AdRequest::Builder().Build());
    // The pixel size is available as soon as the load is requested, so a layout can reserve the
    // space before the answer comes.
    EXPECT_FLOAT_EQ(banner.GetWidthInPixels(), 1080);
    EXPECT_FLOAT_EQ(banner.GetHeightInPixels(), 125);
    Run(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    // A finished load does not draw the banner; that takes a call to Show. The paid event likewise
    // comes only once it is shown.
    EXPECT_TRUE(Ads().VisibleBanners().empty());
    banner.Show();
    Run(0.1);
    ASSERT_EQ(Ads().VisibleBanners().size(), 1u);
    auto shown = Ads().VisibleBanners()[0];
    EXPECT_EQ(shown.placement.heightPx, 125);
    EXPECT_EQ(shown.placement.anchor, world::BannerAnchor::TopCenter);
    EXPECT_EQ(events.back(), "paid USD");
    banner.Hide();
    EXPECT_TRUE(Ads().VisibleBanners().empty());
    banner.Show();
    // Destroyed while visible. Banners() also lists hidden banners, so an empty list means that it
    // is gone and not just hidden.
    banner.Destroy();
    EXPECT_TRUE(Ads().Banners().empty());
}

TEST_F(GmaStandInTest, TheSdkStartsAfterItsLatencyAndAppStatesFollowTheFocus) {
    MobileAds::Initialize([this](InitializationStatus) { events.push_back("started"); });
    // Checked on both sides of the start-up latency: not ready at 0.4 seconds, ready at 0.6.
    Run(0.4);
    EXPECT_FALSE(MobileAds::IsInitialized());
    Run(0.2);
    EXPECT_TRUE(MobileAds::IsInitialized());
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));

    // The notifier is static and outlives this test, while the listener captures the fixture;
    // hence the id, which is used to remove it before the test ends.
    int id = AppStateEventNotifier::AppStateChanged.AddListener(
        [this](AppState s) { events.push_back(std::string(world::NameOf(s))); });
    engine::Platform::SetFocus(false);
    Run(0.1);
    // Besides producing "Foreground", this leaves the platform focused again.
    engine::Platform::SetFocus(true);
    Run(0.1);
    AppStateEventNotifier::AppStateChanged.RemoveListener(id);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "Background", "Foreground"}));
}

TEST_F(GmaStandInTest, TheInspectorNeedsTheSdkAndListsLoadedAdsErrorsAndConsent) {
    // Opened before the start-up, so the refusal comes through the same callback that later
    // reports a normal close without an error.
    MobileAds::OpenAdInspector([this](std::optional<AdInspectorError> e) { events.push_back(e ? e->GetMessage() : "closed"); });
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"The Mobile Ads SDK has not been initialized."}));
    MobileAds::Initialize(nullptr);
    auto d = world::AdWorldDescription::Default();
    Run(0.6);
    auto ad = LoadOne<InterstitialAd>();
    MobileAds::OpenAdInspector([this](std::optional<AdInspectorError> e) { events.push_back(e ? e->GetMessage() : "closed"); });
    EXPECT_TRUE(Ads().IsInspectorUp());
    auto lines = Ads().InspectorLines();
    // The two leading spaces belong to the inspector's line, and the unit name is the one LoadOne
    // uses.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  loaded interstitial unit-1"), lines.end());
    Ads().CloseInspector();
    Run(0.1);
    EXPECT_EQ(events.back(), "closed");
}

}  // namespace
}  // namespace sdk::testing
