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

// A reward belongs to its show: a reward event (or, for OryxAds, a "watched" completion) that an
// SDK reports for an earlier, unrewarded show long after it was answered arrives while a later
// show is up, before that one has even opened; the player then skips the later one. Neither show
// pays.
struct StaleRewardCase {
    const char* what;
    NetworkUnderTest network;
    AdsType format;
};
void PrintTo(const StaleRewardCase& c, std::ostream* os) { *os << c.what; }

class StaleRewardTest : public ShowOrderingsFixture, public ::testing::WithParamInterface<StaleRewardCase> {
protected:
    static constexpr double STALE_AFTER = 4.0;  // seconds after the first show's call

    void Show(std::vector<bool>& answers) {
        auto note = [&answers](bool r) { answers.push_back(r); };
        if (GetParam().format == AdsType::Reward)
            service->ShowReward(note);
        else
            service->ShowRewardedInterstitial(note);
    }
};

TEST_P(StaleRewardTest, ALateRewardOfAnEarlierShowNeverPaysForALaterSkippedOne) {
    const StaleRewardCase& c = GetParam();
    const bool oryx = c.network == NetworkUnderTest::OryxAds;
    auto& ads = sdk::world::AdWorld::Instance();
    ASSERT_NO_FATAL_FAILURE(StartSession(c.network, CallbackThread::Main));
    ASSERT_TRUE(FramesUntil([&] { return adapter->IsReadyForShow(c.format); }, 10));

    std::vector<bool> first, second;
    const double firstAt = engine::Time::RealtimeSinceStartup();
    Show(first);
    if (oryx) {
        // It fails to open; the SDK later reports it watched all the same.
        ads.RaiseFailedToOpen({1, "The ad failed to present full screen content."}, 0.1);
        ads.RaiseClosed(true, STALE_AFTER);
    } else {
        ads.RaiseOpened(0.1);
        ads.RaiseClosed(false, 0.3);
        ads.RaiseEarned(STALE_AFTER);
    }
    ASSERT_TRUE(FramesUntil([&] { return !first.empty(); }, 2));
    EXPECT_EQ(first, std::vector<bool>{false});

    ASSERT_TRUE(FramesUntil([&] { return adapter->IsReadyForShow(c.format); }, 3));
    RunFor(firstAt + STALE_AFTER - 0.3 - engine::Time::RealtimeSinceStartup());
    Show(second);
    ads.RaiseOpened(0.6);
    ads.RaiseClosed(false, 1.0);  // skipped
    RunFor(3);
    EXPECT_EQ(first, std::vector<bool>{false}) << "the first show was answered again";
    EXPECT_EQ(second, std::vector<bool>{false}) << "the skipped show paid";
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
}

INSTANTIATE_TEST_SUITE_P(EveryRewardedFormat, StaleRewardTest,
                         ::testing::Values(StaleRewardCase{"AdmobReward", NetworkUnderTest::Admob, AdsType::Reward},
                                           StaleRewardCase{"AdmobRewardedInterstitial", NetworkUnderTest::Admob,
                                                           AdsType::RewardedInterstitial},
                                           StaleRewardCase{"KidozReward", NetworkUnderTest::Kidoz, AdsType::Reward},
                                           StaleRewardCase{"OryxAdsReward", NetworkUnderTest::OryxAds, AdsType::Reward}),
                         [](const auto& info) { return std::string(info.param.what); });

// The oracle itself, on orderings whose outcome the adapters' contract states outright.
TEST(ShowOrderingsOracleTest, TheFirstCloseOrFailureDecides) {
    using Kind = ShowEvent::Kind;
    const FormatUnderTest video{AdsType::Reward, RewardRule::LateWait, false, ""};
    const FormatUnderTest kidozVideo{AdsType::Reward, RewardRule::LateWait, true, ""};
    const FormatUnderTest kidozSeenVideo{AdsType::Reward, RewardRule::LateWait, true, "", true, KIDOZ_LATE_REWARD_WAIT};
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
        {"Kidoz: a reward before any sign of the show is an earlier show's", kidozSeenVideo,
         {{Kind::Earned, 0.1}, {Kind::Closed, 0.3}, {Kind::Opened, 0.3}}, false},
        {"Kidoz: a reward after the opening counts", kidozSeenVideo,
         {{Kind::Opened, 0.1}, {Kind::Earned, 0.2}, {Kind::Closed, 0.3}}, true},
        {"Kidoz: a reward soon after the close counts", kidozSeenVideo,
         {{Kind::Closed, 0.3}, {Kind::Opened, 0.3}, {Kind::Earned, 0.4}}, true},
        {"Kidoz: a reward 0.4 s after the close counts", kidozSeenVideo,
         {{Kind::Opened, 0.1}, {Kind::Closed, 0.3}, {Kind::Earned, 0.7}}, true},
        {"Kidoz: a reward past the wait does not", kidozSeenVideo,
         {{Kind::Opened, 0.1}, {Kind::Closed, 0.3}, {Kind::Earned, 1.45}}, false},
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
