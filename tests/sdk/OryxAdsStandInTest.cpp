// The OryxAds stand-in: the start with its listener and poll, loads, shows with their completion
// state, listeners that go away, and the banner.
#include <gtest/gtest.h>

#include <memory>

#include "AdWorldFixture.h"
#include "sdk/oryxads/OryxAds.h"
#include "sdk/oryxads/OryxAdsBannerAd.h"

namespace sdk::testing {
namespace {

using namespace sdk::oryxads;
using world::AdFormat;
using world::AdNetwork;

// Tests the OryxAds calls through a Recorder that implements all three listener interfaces and
// writes every callback as one line to a vector, so a single ordered log covers start, load and
// show. The fixture's recorder writes to events, and the lifetime test hands over a vector of its
// own. The usual path is Initialize, time for the start, Load, time for the answer, Show, and then
// a close through Ads(). The banner takes plain callbacks instead of a listener.
struct Recorder : IInitializationListener, ILoadListener, IShowListener {
    explicit Recorder(std::vector<std::string>& out) : events(out) {}
    void OnInitializationComplete() override {
        // Reads the poll inside the callback, so the log shows what a listener would see at that
        // very moment: the flag must already be set.
        events.push_back(std::string("complete initialized=") + (OryxAds::IsInitialized() ? "1" : "0"));
    }
    void OnInitializationFailed(InitializationError e, const std::string& m) override {
        events.push_back("failed " + std::string(world::NameOf(e)) + " " + m);
    }
    void OnAdLoaded(const std::string& p) override { events.push_back("loaded " + p); }
    void OnAdFailedToLoad(const std::string& p, LoadError e, const std::string& m) override {
        events.push_back("loadFailed " + p + " " + std::string(world::NameOf(e)) + " " + m);
    }
    void OnShowStart(const std::string& p) override { events.push_back("start " + p); }
    void OnShowClick(const std::string& p) override { events.push_back("click " + p); }
    void OnShowComplete(const std::string& p, ShowCompletionState s) override {
        events.push_back("complete " + p + " " + std::string(world::NameOf(s)));
    }
    void OnShowFailure(const std::string& p, ShowError e, const std::string& m) override {
        events.push_back("showFailed " + p + " " + std::string(world::NameOf(e)) + " " + m);
    }
    // A reference, so the vector has to outlive the recorder.
    std::vector<std::string>& events;
};

class OryxAdsStandInTest : public AdWorldFixture {
protected:
    // The log lives in the base class, so it exists before the recorder and is destroyed after it.
    Recorder recorder{events};
};

TEST_F(OryxAdsStandInTest, TheStartTellsTheListenerWhenThePollAlreadySeesIt) {
    // Requested before Initialize, so it fails at once instead of waiting for the start; its line
    // comes first in the log.
    OryxAds::Load("video", &recorder);
    OryxAds::Initialize("game-1", true, &recorder);
    // The start completes between 0.45 and 0.55 seconds.
    Run(0.45);
    EXPECT_FALSE(OryxAds::IsInitialized());
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loadFailed video INITIALIZE_FAILED OryxAds is not initialized",
                                                "complete initialized=1"}));
    EXPECT_EQ(OryxAds::Version(), "3.3.0");
}

TEST_F(OryxAdsStandInTest, AFailedStartCanRecoverLaterWithoutTheListener) {
    auto d = world::AdWorldDescription::Default();
    d.Network(AdNetwork::OryxAds).initError = world::SdkError{0, "Server did not answer"};
    // The failure is reported within the first second, and the recovery follows by the third. Only
    // the poll shows it: the log still holds one line at the end, so a program that waits for its
    // listener alone would miss it.
    d.Network(AdNetwork::OryxAds).initRecoversAfterSeconds = 2;
    Use(d);
    OryxAds::Initialize("game-1", false, &recorder);
    Run(1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed INTERNAL_ERROR Server did not answer"}));
    EXPECT_FALSE(OryxAds::IsInitialized());
    Run(2);
    EXPECT_TRUE(OryxAds::IsInitialized());
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(OryxAdsStandInTest, AShowCompletesWhenWatchedAndIsSkippedWhenClosedEarly) {
    auto d = world::AdWorldDescription::Default();
    // Ties the placement name to a format; the check on FullScreenAd below confirms that a show of
    // vid uses it.
    d.Network(AdNetwork::OryxAds).placements["vid"] = AdFormat::Reward;
    Use(d);
    OryxAds::Initialize("game-1", false, nullptr);
    Run(0.7);
    OryxAds::Show("vid", &recorder);  // not loaded yet
    OryxAds::Load("vid", &recorder);
    Run(1.6);
    OryxAds::Show("vid", &recorder);
    Run(0.1);
    EXPECT_EQ(Ads().FullScreenAd()->format, AdFormat::Reward);
    // About 2.1 seconds on screen in all, too short, so the state is SKIPPED. The second pass
    // stays for 5.1 and gets COMPLETED.
    Run(2);
    Ads().CloseFullScreenAd();
    Run(0.1);
    OryxAds::Load("vid", &recorder);
    Run(1.6);
    OryxAds::Show("vid", &recorder);
    Run(5.1);
    Ads().CloseFullScreenAd();
    Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"showFailed vid NOT_READY Placement vid is not ready", "loaded vid",
                                                "start vid", "complete vid SKIPPED", "loaded vid", "start vid",
                                                "complete vid COMPLETED"}));
}

TEST_F(OryxAdsStandInTest, AListenerThatWentAwayHearsNothing) {
    OryxAds::Initialize("game-1", false, nullptr);
    Run(0.7);
    // Declared outside the block so that it outlives the recorder and can be checked afterwards.
    std::vector<std::string> heard;
    {
        auto shortLived = std::make_unique<Recorder>(heard);
        OryxAds::Load("interstitial-1", shortLived.get());
    }
    Run(1.6);
    EXPECT_TRUE(heard.empty());
}

TEST_F(OryxAdsStandInTest, TheBannerLoadsThenShowsAndHidesAtItsPosition) {
    OryxAds::Initialize("game-1", false, nullptr);
    Run(0.7);
    // Set before the load and the show; the anchor check below confirms that the position was
    // taken up.
    OryxAdsBannerAd::SetPosition(BannerPosition::TOP_CENTER);
    OryxAdsBannerAd::Load("banner-1", [&] { events.push_back("loaded"); }, [&](std::string m) { events.push_back(m); });
    Run(1.6);
    // The callbacks are passed as null, hidden, shown, so the hidden one stands before the shown
    // one although it runs later.
    OryxAdsBannerAd::Show("banner-1", nullptr, [&] { events.push_back("hidden"); }, [&] { events.push_back("shown"); });
    Run(0.1);
    ASSERT_EQ(Ads().VisibleBanners().size(), 1u);
    EXPECT_EQ(Ads().VisibleBanners()[0].placement.anchor, world::BannerAnchor::TopCenter);
    OryxAdsBannerAd::Hide(false);
    Run(0.1);
    EXPECT_TRUE(Ads().VisibleBanners().empty());
    // Hide(false) takes the banner off the screen but keeps it, so it is still listed here.
    EXPECT_EQ(Ads().Banners().size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "shown", "hidden"}));
}

}  // namespace
}  // namespace sdk::testing
