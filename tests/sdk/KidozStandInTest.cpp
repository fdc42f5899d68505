// The Kidoz plugin stand-in: start-up, loads with their three endings, rewarded shows and the banner.
#include <gtest/gtest.h>

#include "AdWorldFixture.h"
#include "sdk/kidoz/Kidoz.h"

namespace sdk::testing {
namespace {

using kidoz::Kidoz;
using world::AdFormat;
using world::AdNetwork;

// Logs the plugin's static events as name(text) strings and compares the log after driving the
// static Kidoz calls through the simulated world. Because the events are static they outlive each
// test, so SetUp keeps the id of every listener it adds and TearDown removes them all. Tests that
// are not about start-up call Start first, which completes the initialization and clears the log.
// After that, loads and shows are requested on Kidoz, time is run, and the user's close comes from
// Ads().
class KidozStandInTest : public AdWorldFixture {
protected:
    void SetUp() override {
        AdWorldFixture::SetUp();
        events.clear();
        ids.clear();
        // Adds one logging listener and remembers the event with its id. The inner lambda copies
        // the name, since it is called long after this function has returned.
        auto listen = [this](Kidoz::Event& e, std::string name) {
            ids.emplace_back(&e, e.AddListener([this, name](std::string t) { events.push_back(name + "(" + t + ")"); }));
        };
        listen(Kidoz::initSuccess, "initSuccess");
        listen(Kidoz::initError, "initError");
        listen(Kidoz::interstitialReady, "interstitialReady");
        listen(Kidoz::interstitialOnNoOffers, "interstitialOnNoOffers");
        listen(Kidoz::interstitialOnLoadFail, "interstitialOnLoadFail");
        listen(Kidoz::interstitialOpen, "interstitialOpen");
        listen(Kidoz::interstitialClose, "interstitialClose");
        listen(Kidoz::rewardedReady, "rewardedReady");
        listen(Kidoz::rewardedOpen, "rewardedOpen");
        listen(Kidoz::onRewardedVideoStarted, "onRewardedVideoStarted");
        listen(Kidoz::onRewardedDone, "onRewardedDone");
        listen(Kidoz::rewardedClose, "rewardedClose");
        listen(Kidoz::bannerReady, "bannerReady");
        listen(Kidoz::bannerShowError, "bannerShowError");
    }
    void TearDown() override {
        // Done before the base class tears down, because the listeners capture this fixture and
        // write to its log.
        for (auto& [e, id] : ids) e->RemoveListener(id);
        AdWorldFixture::TearDown();
    }
    void Start() {
        Kidoz::init("publisher", "secret-token");
        // Longer than the start-up latency; the clear that follows drops the initSuccess entry, so
        // a test's log begins with its own events.
        Run(0.6);
        events.clear();
    }
    std::vector<std::pair<Kidoz::Event*, int>> ids;
};

TEST_F(KidozStandInTest, StartsOnceAndLoadsBeforeTheStartFail) {
    // Called before init, so it fails even though the start succeeds moments later: the request is
    // not kept for afterwards.
    Kidoz::loadInterstitialAd(false);
    Kidoz::init("publisher", "secret-token");
    Kidoz::init("publisher", "secret-token");
    Run(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialOnLoadFail(SDK not initialized)", "initSuccess(8.9.7)"}));
    // The token is passed to init, but no journal line may contain it.
    for (const std::string& line : Ads().Journal()) EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
}

TEST_F(KidozStandInTest, AStartErrorIsTheOnlyAnswer) {
    auto d = world::AdWorldDescription::Default();
    d.Network(AdNetwork::Kidoz).initError = world::SdkError{1, "Bad publisher"};
    Use(d);
    Kidoz::init("publisher", "secret-token");
    Run(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"initError(Bad publisher)"}));
    EXPECT_FALSE(Kidoz::isInitialised());
}

TEST_F(KidozStandInTest, LoadsEndReadyWithNoOffersOrFailedAndRepeatsAreIgnored) {
    auto d = world::AdWorldDescription::Default();
    auto& f = d.Format(AdNetwork::Kidoz, AdFormat::Interstitial);
    f.fill.kind = world::FillPlan::Kind::Sequence;
    // One entry for each round of the loop below. If an ignored repeat drew an outcome as well,
    // the first round would use up both NoFill and Error and the log would no longer match.
    f.fill.sequence = {world::LoadOutcome::NoFill, world::LoadOutcome::Error, world::LoadOutcome::Fill};
    f.error.message = "Connection reset";
    f.noFillError.message = "";
    Use(d);
    Start();
    for (int i = 0; i < 3; ++i) {
        Kidoz::loadInterstitialAd(false);
        Kidoz::loadInterstitialAd(false);  // while loading: ignored
        Run(1.1);
    }
    Kidoz::loadInterstitialAd(false);  // while loaded: ignored
    Run(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitialOnNoOffers()", "interstitialOnLoadFail(Connection reset)",
                                                "interstitialReady()"}));
    Kidoz::showInterstitial();
    Run(0.1);
    Ads().CloseFullScreenAd();
    Run(0.1);
    Kidoz::showInterstitial();  // nothing loaded any more
    Run(0.1);
    // Three load endings plus one open and one close; the show without a loaded ad adds nothing.
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3], "interstitialOpen()");
    EXPECT_EQ(events[4], "interstitialClose()");
}

TEST_F(KidozStandInTest, TheRewardIsDoneOnlyWhenWatchedToTheEnd) {
    // 5.1 seconds reaches the end of the video, 1.0 does not.
    for (double watch : {5.1, 1.0}) {
        // Removes the listeners of the previous pass, or of the framework's own SetUp on the first
        // one. Without it, each event would be logged twice.
        TearDown();
        SetUp();
        Start();
        Kidoz::loadRewardedAd(false);
        Run(1.1);
        Kidoz::showRewarded();
        Run(watch);
        Ads().CloseFullScreenAd();
        Run(0.1);
        std::vector<std::string> expected{"rewardedReady()", "rewardedOpen()", "onRewardedVideoStarted()"};
        // The reward comes between the start of the video and the close, so it has to be added
        // before rewardedClose.
        if (watch > 5) expected.push_back("onRewardedDone()");
        expected.push_back("rewardedClose()");
        EXPECT_EQ(events, expected) << watch;
    }
}

TEST_F(KidozStandInTest, TheBannerIsScreenWideAndDensityHigh) {
    Start();
    // Nothing is loaded yet, so this ends in bannerShowError. The request is not remembered
    // either: after the load the banner stays invisible until showBanner is called again.
    Kidoz::showBanner();
    Kidoz::loadBanner(false, Kidoz::BOTTOM);
    Run(1.3);
    EXPECT_TRUE(Ads().VisibleBanners().empty());
    Kidoz::showBanner();
    // The second call takes effect at once, with no time run in between.
    ASSERT_EQ(Ads().VisibleBanners().size(), 1u);
    auto b = Ads().VisibleBanners()[0];
    EXPECT_EQ(b.placement.widthPx, 1080);
    EXPECT_EQ(b.placement.heightPx, 125);  // 50 dp at 400 dpi
    EXPECT_EQ(b.placement.anchor, world::BannerAnchor::BottomCenter);
    Kidoz::hideBanner();
    EXPECT_TRUE(Ads().VisibleBanners().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"bannerShowError(Banner is not loaded)", "bannerReady()"}));
}

}  // namespace
}  // namespace sdk::testing
