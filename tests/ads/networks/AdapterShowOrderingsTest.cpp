// Every network adapter's full-screen formats under random orderings of their SDK's events, all
// on the main thread, through the ads service: the caller hears back once, on the main thread,
// with the reward the first close or failure decided; the game's sound comes back; one next load.
#include <gtest/gtest.h>

#include "ads/networks/support/ShowOrderings.h"

namespace ads::testing {
namespace {

using sdk::world::CallbackThread;

class AdapterShowOrderingsTest : public ShowOrderingsFixture {};

TEST_F(AdapterShowOrderingsTest, AdmobFormats) { PlaySession(NetworkUnderTest::Admob, CallbackThread::Main, 101, 800); }

TEST_F(AdapterShowOrderingsTest, KidozFormats) { PlaySession(NetworkUnderTest::Kidoz, CallbackThread::Main, 202, 500); }

TEST_F(AdapterShowOrderingsTest, OryxAdsFormats) {
    PlaySession(NetworkUnderTest::OryxAds, CallbackThread::Main, 303, 500);
}

// The oracle itself, on orderings whose outcome the adapters' contract states outright.
TEST(ShowOrderingsOracleTest, TheFirstCloseOrFailureDecides) {
    using Kind = ShowEvent::Kind;
    const FormatUnderTest video{AdsType::Reward, RewardRule::LateWait, false, ""};
    const FormatUnderTest kidozVideo{AdsType::Reward, RewardRule::LateWait, true, ""};
    const FormatUnderTest rewardedInterstitial{AdsType::RewardedInterstitial, RewardRule::BeforeClose, false, ""};
    const FormatUnderTest oryxVideo{AdsType::Reward, RewardRule::Completion, false, ""};
    struct Case {
        const char* what;
        FormatUnderTest format;
        std::vector<ShowEvent> events;
        bool expected;
    };
    const std::vector<Case> cases{
        {"reward before the close", video, {{Kind::Opened, 0.1}, {Kind::Earned, 0.2}, {Kind::Closed, 0.3}}, true},
        {"reward 0.1 s after the close", video, {{Kind::Opened, 0.1}, {Kind::Closed, 0.3}, {Kind::Earned, 0.4}}, true},
        {"reward 0.4 s after the close", video, {{Kind::Opened, 0.1}, {Kind::Closed, 0.3}, {Kind::Earned, 0.7}}, false},
        {"failure, then a late reward", video, {{Kind::FailedToOpen, 0.1}, {Kind::Earned, 0.2}}, false},
        {"Kidoz: a failed show is a close", kidozVideo, {{Kind::FailedToOpen, 0.1}, {Kind::Earned, 0.2}}, true},
        {"rewarded interstitial, reward after the close", rewardedInterstitial,
         {{Kind::Opened, 0.1}, {Kind::Closed, 0.3}, {Kind::Earned, 0.4}}, false},
        {"rewarded interstitial, reward before", rewardedInterstitial,
         {{Kind::Opened, 0.1}, {Kind::Earned, 0.2}, {Kind::Closed, 0.3}}, true},
        {"OryxAds watched, then a skipped duplicate", oryxVideo,
         {{Kind::Opened, 0.1}, {Kind::Closed, 0.3, true}, {Kind::Closed, 0.9, false}}, true},
        {"OryxAds skipped", oryxVideo, {{Kind::Opened, 0.1}, {Kind::Closed, 0.3, false}}, false},
    };
    for (const Case& c : cases) {
        ShowScript script{c.events};
        EXPECT_EQ(ExpectedReward(script, c.format), std::optional<bool>(c.expected)) << c.what;
    }
    EXPECT_EQ(ExpectedReward(ShowScript{{{Kind::Opened, 0.1}, {Kind::Closed, 0.2}}},
                             FormatUnderTest{AdsType::Interstitial, RewardRule::None, false, ""}),
              std::nullopt);
}

}  // namespace
}  // namespace ads::testing
