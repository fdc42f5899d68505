// The five AdMob format scripts through the adapter: loads, shows, closes, rewards and reloads,
// against the simulated ad world on the test world's clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/networks/admob/AdmobBanner.h"
#include "ads/networks/admob/AdmobFixture.h"
#include "engine/core/Time.h"
#include "support/CaseName.h"

using ads::AdsType;
using ads::BannerPos;
using engine::LogLevel;
using sdk::world::AdFormat;
using sdk::world::AdNetwork;
using sdk::world::AdWorld;
using sdk::world::AdWorldDescription;
using sdk::world::RewardTiming;

namespace admob_test {
namespace {

// Adds shortcuts for the usual course of a test: describe the world, start with one format loaded,
// then watch the ad and close it. The description has to be complete before StartReady, which
// hands it to the world and starts the adapter in one go.
class AdmobFormatsTest : public AdmobFixture {
protected:
    static AdWorldDescription World() { return AdWorldDescription::Default(); }
    static sdk::world::FormatBehaviour& Format(AdWorldDescription& d, AdFormat f) { return d.Format(AdNetwork::AdMob, f); }

    // Started with every format and `format` loaded.
    void StartReady(const AdWorldDescription& d, AdsType format) {
        UseWorld(d);
        StartAll();
        ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(format); })) << ads::ToString(format);
    }
    // Watches the ad on screen to the end of its countdown, then presses its close button.
    void WatchAndClose() {
        ASSERT_TRUE(StepUntil([] { return AdWorld::Instance().FullScreenAd().has_value(); }));
        // Reading the ad here relies on the wait above: if no ad came up, that assertion has
        // already left the function. The close button is pressed only once the countdown is at
        // zero.
        ASSERT_TRUE(StepUntil([] { return AdWorld::Instance().FullScreenAd()->remainingSeconds <= 0; }, 60));
        AdWorld::Instance().CloseFullScreenAd();
    }

};

TEST_F(AdmobFormatsTest, AnInterstitialCallsBackOnceAfterItsCloseAndTheNextLoadsOneSecondLater) {
    StartReady(World(), AdsType::Interstitial);
    // Tracking starts after the first load is done, so the only time expected in LoadTimes() is
    // that of the reload.
    TrackLoads("interstitial");
    int calls = 0;
    bool executingInsideCallback = true;
    double closedAt = 0;
    adapter->ShowInterstitial([&] {
        ++calls;
        // Read inside the callback to show that the adapter has already ended the show when it
        // calls back, so a caller asking there gets false.
        executingInsideCallback = adapter->IsExecutionNow(AdsType::Interstitial);
        closedAt = engine::Time::RealtimeSinceStartup();
    });
    ASSERT_TRUE(StepUntil([&] { return adapter->IsExecutionNow(AdsType::Interstitial); }));
    EXPECT_FALSE(adapter->IsReadyForShow(AdsType::Interstitial)) << "a shown ad is no longer ready";
    WatchAndClose();
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
    EXPECT_FALSE(executingInsideCallback);
    ASSERT_TRUE(StepUntil([&] { return !LoadTimes().empty(); }, 3));
    // The delay is counted from the callback, not from the press of the close button; two frames,
    // 0.1 s, are allowed for stepping.
    EXPECT_NEAR(LoadTimes()[0] - closedAt, 1.0, 2 * FRAME);
    // Leaves ample time for a second callback or a second reload to appear before both are counted
    // again.
    StepFor(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LoadTimes().size(), 1u);
    // The complete list in order: the last two entries belong to the reload, and an extra or
    // missing line fails the test.
    EXPECT_EQ(ScriptLines("Admob - Interstitial"),
              (std::vector<std::string>{"Init", "LoadAd", "OnLoaded", "Show", "OnOpened", "OnClosed", "LoadAd",
                                        "OnLoaded"}));
}

TEST_F(AdmobFormatsTest, FailedLoadsAreRetriedEveryFifteenSecondsNoneSkippedOrDoubled) {
    AdWorldDescription d = World();
    Format(d, AdFormat::Interstitial).fill.kind = sdk::world::FillPlan::Kind::Never;
    Format(d, AdFormat::Interstitial).latencySeconds = 0.5;
    UseWorld(d);
    // Set before the start, so the first load is counted along with the retries.
    TrackLoads("interstitial");
    StartAll();
    // One round is 0.5 s of loading plus the 15 s delay. Counted from the first load, loads fall
    // at 0, 15.5, 31 and 46.5 s, and failures at 0.5, 16 and 31.5 s. The fourth failure, at 47 s,
    // is expected after the end of the run, which holds only while start-up before the first load
    // takes roughly 0.5 to 1 s; changing the latencies means changing this length too.
    StepFor(3 * 15.5 + 1);
    const std::string failure = "OnLoadFail: '" + Format(d, AdFormat::Interstitial).noFillError.message + "'";
    EXPECT_EQ(Lines("Admob - Interstitial", failure), 3);
    ASSERT_EQ(LoadTimes().size(), 4u) << "the first load and three retries";
    for (std::size_t i = 1; i < LoadTimes().size(); ++i)
        EXPECT_NEAR(LoadTimes()[i] - LoadTimes()[i - 1], 15.5, 2 * FRAME) << "retry " << i;
    EXPECT_FALSE(adapter->IsReadyForShow(AdsType::Interstitial));
}

TEST_F(AdmobFormatsTest, TheConfiguredDelaysAreUsedAsTheyAre) {
    // Has to be set before StartAll creates the adapter. With 0.5 s of loading, the second load is
    // then due 4 + 0.5 = 4.5 s after the first.
    Store().Admob_waitLoadAfterErrorSeconds = 4;
    AdWorldDescription d = World();
    Format(d, AdFormat::Reward).fill.kind = sdk::world::FillPlan::Kind::Sequence;
    // The first load fails and the second fills, so two loads are enough to reach the ready state.
    Format(d, AdFormat::Reward).fill.sequence = {sdk::world::LoadOutcome::Error, sdk::world::LoadOutcome::Fill};
    Format(d, AdFormat::Reward).latencySeconds = 0.5;
    UseWorld(d);
    TrackLoads("reward");
    StartAll();
    ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(AdsType::Reward); }, 10));
    ASSERT_EQ(LoadTimes().size(), 2u);
    EXPECT_NEAR(LoadTimes()[1] - LoadTimes()[0], 4.5, 2 * FRAME);
    EXPECT_EQ(Lines("Admob - Reward", "OnLoadFail: '" + Format(d, AdFormat::Reward).error.message + "'"), 1);
}

struct RewardCase {
    const char* name;
    RewardTiming timing;
    double delay;                  // AfterDelay: seconds after the close
    bool earned;                   // what the callback gets
    const char* closeLine;
    std::optional<double> waited;  // the "Spend time" seconds, when the late-reward wait ran
};

const RewardCase REWARD_CASES[] = {
    {"before the close", RewardTiming::BeforeClose, 0, true, "OnClosed: gained", std::nullopt},
    {"0.1 s after", RewardTiming::AfterDelay, 0.1, true, "OnClosed: No reward! WAIT!", 0.1},
    {"0.5 s after", RewardTiming::AfterDelay, 0.5, false, "OnClosed: No reward! WAIT!", 0.25},
    {"never", RewardTiming::Never, 0, false, "OnClosed: No reward! WAIT!", 0.25},
};

// Each timing in a process of its own: the SDK starts once per process.
class AdmobRewardTimingTest : public AdmobFormatsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AdmobRewardTimingTest, ARewardedVideoWaitsAQuarterSecondForALateReward) {
    const RewardCase& c = GetParam();
    AdWorldDescription d = World();
    Format(d, AdFormat::Reward).reward = c.timing;
    Format(d, AdFormat::Reward).rewardDelaySeconds = c.delay;
    StartReady(d, AdsType::Reward);

    std::vector<bool> results;
    double closedAt = -1, calledAt = -1;
    adapter->ShowReward([&](bool earned) {
        results.push_back(earned);
        calledAt = engine::Time::RealtimeSinceStartup();
    });
    WatchAndClose();
    // Taken right after the press, with no frame in between, so the span to the callback includes
    // the delivery of the close.
    closedAt = engine::Time::RealtimeSinceStartup();
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }, 2));
    StepFor(2);  // a reward event after the result changes nothing
    EXPECT_EQ(results, std::vector<bool>{c.earned});
    EXPECT_EQ(Lines("Admob - Reward", c.closeLine), 1);
    EXPECT_EQ(Lines("Admob - Reward", std::string("HandleOnClose: gain=") + (c.earned ? "True" : "False")), 1);
    std::vector<std::string> lines = ScriptLines("Admob - Reward");
    std::optional<double> spent;
    // The prefix is 12 characters long, so "Spend time: 0.25" leaves "0.25" to parse.
    for (const std::string& line : lines)
        if (line.rfind("Spend time: ", 0) == 0) spent = std::stod(line.substr(12));
    // Checks both ways: a wait must be reported where one is expected, and none may be reported
    // when the reward came before the close.
    ASSERT_EQ(spent.has_value(), c.waited.has_value());
    if (spent) {
        EXPECT_NEAR(*spent, *c.waited, 2 * FRAME);
        // One frame more than for the reported time, since this span is measured from outside,
        // from the press to the callback.
        EXPECT_NEAR(calledAt - closedAt, *c.waited, 3 * FRAME);
    }
    EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Reward));
}

INSTANTIATE_TEST_SUITE_P(Timings, AdmobRewardTimingTest, ::testing::ValuesIn(REWARD_CASES),
                         [](const ::testing::TestParamInfo<RewardCase>& info) { return test::CaseName(info.param.name); });

TEST_F(AdmobFormatsTest, ARewardedInterstitialClosedBeforeItsRewardGetsFalseAtOnce) {
    AdWorldDescription d = World();
    Format(d, AdFormat::RewardedInterstitial).reward = RewardTiming::AfterDelay;
    // The same 0.1 s that still pays for a rewarded video is too late here, because this format
    // does not wait after its close.
    Format(d, AdFormat::RewardedInterstitial).rewardDelaySeconds = 0.1;
    StartReady(d, AdsType::RewardedInterstitial);
    std::vector<bool> results;
    adapter->ShowRewardedInterstitial([&](bool earned) { results.push_back(earned); });
    WatchAndClose();
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }, 1));
    // Lets the reward event arrive after the answer, so the checks below can show that it was
    // logged and changed nothing.
    StepFor(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Lines("Admob - RewardedInterstitial", "OnClosed: gain=False"), 1);
    EXPECT_EQ(Lines("Admob - RewardedInterstitial", "OnEarnedReward "), 1) << "it came, but too late";

    // Watched with the reward first: true.
    ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(AdsType::RewardedInterstitial); }));
    AdWorldDescription before = World();
    Format(before, AdFormat::RewardedInterstitial).reward = RewardTiming::BeforeClose;
    // Changes the timing in the running world, with the next ad already loaded, so the second show
    // runs on the same adapter and SDK start.
    AdWorld::Instance().SetDescription(before);
    // Both callbacks write to this vector, so the first show's answer has to go before the second
    // show.
    results.clear();
    adapter->ShowRewardedInterstitial([&](bool earned) { results.push_back(earned); });
    WatchAndClose();
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }, 1));
    EXPECT_EQ(results, std::vector<bool>{true});
}

// One row per format whose show can fail to open, with the adapter's and the SDK's name for it and
// the script whose log lines are checked.
struct OpenFailureCase {
    AdsType format;
    AdFormat sdkFormat;
    const char* script;
    bool quoted;  // the failure line puts the message in quotes
};

const OpenFailureCase OPEN_FAILURE_CASES[] = {
    {AdsType::Interstitial, AdFormat::Interstitial, "Admob - Interstitial", true},
    {AdsType::Reward, AdFormat::Reward, "Admob - Reward", false},
    {AdsType::RewardedInterstitial, AdFormat::RewardedInterstitial, "Admob - RewardedInterstitial", true},
};

// Each format in a process of its own: the SDK starts once per process.
class AdmobOpenFailureTest : public AdmobFormatsTest, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(AdmobOpenFailureTest, AFailureToOpenCallsBackAtOnceAndReloadsAfterTheErrorDelay) {
    const OpenFailureCase& c = GetParam();
    AdWorldDescription d = World();
    // A chance of 1 makes opening fail without fail, while loading still works, so StartReady can
    // reach the ready state.
    Format(d, c.sdkFormat).openFailureChance = 1;
    StartReady(d, c.format);
    TrackLoads(std::string(sdk::world::NameOf(c.sdkFormat)));

    // Answers are kept as text so that the plain callback and the two rewarded ones can share a
    // single check.
    std::vector<std::string> calls;
    if (c.format == AdsType::Interstitial)
        adapter->ShowInterstitial([&] { calls.push_back("closed"); });
    else if (c.format == AdsType::Reward)
        adapter->ShowReward([&](bool earned) { calls.push_back(earned ? "true" : "false"); });
    else
        adapter->ShowRewardedInterstitial([&](bool earned) { calls.push_back(earned ? "true" : "false"); });
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }, 2));
    const double failedAt = engine::Time::RealtimeSinceStartup();
    EXPECT_EQ(calls, std::vector<std::string>{c.format == AdsType::Interstitial ? "closed" : "false"});
    const std::string& message = Format(d, c.sdkFormat).openError.message;
    EXPECT_EQ(Lines(c.script, c.quoted ? "OnFailedToOpen: '" + message + "'" : "OnFailedToOpen: " + message), 1);
    EXPECT_FALSE(adapter->IsExecutionNow(c.format));
    ASSERT_TRUE(StepUntil([&] { return !LoadTimes().empty(); }, 20));
    // After a failure the 15 s error delay applies, not the 1 s that follows a normal close. The
    // time runs from the callback, which comes at once.
    EXPECT_NEAR(LoadTimes()[0] - failedAt, 15, 2 * FRAME);
    // Checked again after the long wait for the reload, which would have given a second answer
    // time to arrive.
    EXPECT_EQ(calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Formats, AdmobOpenFailureTest, ::testing::ValuesIn(OPEN_FAILURE_CASES),
                         [](const ::testing::TestParamInfo<OpenFailureCase>& info) {
                             return test::CaseName(ads::ToString(info.param.format));
                         });

// The SDK queues a show's callbacks before the first of them is handled: a second close, or a
// close behind a failure, arrives once the show has ended and must not answer the caller again.
TEST_F(AdmobFormatsTest, ACloseQueuedBehindTheEndOfAShowChangesNothing) {
    StartReady(World(), AdsType::Interstitial);
    // From here on a show gets only the events raised below, so the test decides their order and
    // timing.
    AdWorld::Instance().SetScriptedShows(true);
    for (AdsType format : {AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial, AdsType::AppOpen}) {
        for (bool failFirst : {false, true}) {
            SCOPED_TRACE(ads::ToString(format) + (failFirst ? ", failure then close" : ", close then close"));
            // All eight shows run in one session. After a failed show the same format needs its 15
            // s error delay before it loads again, hence the limit of 20 s.
            ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(format); }, 20));
            std::vector<std::string> calls;
            auto plain = [&] { calls.push_back("closed"); };
            auto rewarded = [&](bool earned) { calls.push_back(earned ? "true" : "false"); };
            if (format == AdsType::Interstitial) adapter->ShowInterstitial(plain);
            if (format == AdsType::Reward) adapter->ShowReward(rewarded);
            if (format == AdsType::RewardedInterstitial) adapter->ShowRewardedInterstitial(rewarded);
            if (format == AdsType::AppOpen) adapter->ShowAppOpen(plain);
            if (failFirst) {
                // Due at the same 0.1 s as the close raised after the branch, so the close is
                // already queued when the failure is handled.
                AdWorld::Instance().RaiseFailedToOpen({1, "Ad failed"}, 0.1);
            } else {
                AdWorld::Instance().RaiseOpened(0.05);
                AdWorld::Instance().RaiseClosed(false, 0.1);
            }
            AdWorld::Instance().RaiseClosed(false, 0.1);
            // Covers the 0.25 s that a rewarded video waits after its close, so its answer is in
            // before the check.
            StepFor(1);
            const bool plainFormat = format == AdsType::Interstitial || format == AdsType::AppOpen;
            // No reward event is raised in this test, so false is the only right answer for the
            // rewarded formats, and a single entry proves the second event was ignored.
            EXPECT_EQ(calls, std::vector<std::string>{plainFormat ? "closed" : "false"});
        }
    }
}

TEST_F(AdmobFormatsTest, ShowWhenNotReadyIsIgnoredWithoutALineAndWithoutTheCallback) {
    AdWorldDescription d = World();
    Format(d, AdFormat::Interstitial).fill.kind = sdk::world::FillPlan::Kind::Never;
    UseWorld(d);
    StartAll();
    StepFor(2);
    // Drops the start-up lines, so the check below sees only what the refused show would write.
    log.Clear();
    int calls = 0;
    adapter->ShowInterstitial([&] { ++calls; });
    StepFor(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Lines("Admob - Interstitial", "Show"), 0);
}

TEST_F(AdmobFormatsTest, AppOpenAsksThroughTheGateOnlyWhenLoadedAndNotPaused) {
    // Keeps the ad unloaded for at least 1 s after the close, which leaves room for the 0.4 s
    // return to the app at the end of the test.
    Store().Admob_waitLoadAfterNormalSeconds = 1;
    StartReady(World(), AdsType::AppOpen);
    // Leaves the app and returns to it, with 0.2 s, four frames, after each change for the script
    // to receive the new state.
    auto comeBack = [&] {
        engine::Platform::SetFocus(false);
        StepFor(0.2);
        engine::Platform::SetFocus(true);
        StepFor(0.2);
    };
    // Pausing stops the offer but not the listening: both state changes are still logged, and
    // nothing reaches the gate.
    adapter->SetAppOpen_IsPaused(true);
    comeBack();
    EXPECT_EQ(Lines("Admob - AppOpen", "App State is 'Background' - no actions"), 1);
    EXPECT_EQ(Lines("Admob - AppOpen", "App State is 'Foreground' - PAUSED!"), 1);
    EXPECT_TRUE(gate.dispatched.empty());

    adapter->SetAppOpen_IsPaused(false);
    comeBack();
    EXPECT_EQ(Lines("Admob - AppOpen", "App State is 'Foreground' - SHOW!"), 1);
    ASSERT_EQ(gate.dispatched.size(), 1u);
    EXPECT_FALSE(AdWorld::Instance().FullScreenAd()) << "the script never shows by itself";

    // The service decides and shows; while the next ad loads nothing is offered.
    int closes = 0;
    // The test takes the service's part here, because the recording gate only notes the request.
    adapter->ShowAppOpen([&] { ++closes; });
    WatchAndClose();
    ASSERT_TRUE(StepUntil([&] { return closes == 1; }));
    // Must follow the close without delay: once the next ad has loaded, the script would offer it
    // and log a different line.
    comeBack();
    EXPECT_EQ(Lines("Admob - AppOpen", "App State is 'Foreground' - NOT LOADED!"), 1);
    EXPECT_EQ(gate.dispatched.size(), 1u);
}

TEST_F(AdmobFormatsTest, AppOpenSwitchedOffIsNeverNamedLoadedOrReady) {
    Store().Admob_useAppOpen = false;
    UseWorld(World());
    // The notifier is shared by the whole process, so the count before the start is the baseline,
    // not zero.
    const std::size_t listeners = sdk::gma::AppStateEventNotifier::AppStateChanged.ListenerCount();
    StartAll();
    // Another format being ready shows that the adapter did start, so the absence of app-open
    // activity below means something.
    ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(AdsType::Interstitial); }));
    StepFor(2);
    EXPECT_FALSE(adapter->IsReadyForShow(AdsType::AppOpen));
    EXPECT_EQ(JournalCount("gma.appOpen."), 0);
    EXPECT_TRUE(ScriptLines("Admob - AppOpen").empty());
    EXPECT_EQ(sdk::gma::AppStateEventNotifier::AppStateChanged.ListenerCount(), listeners);
}

TEST_F(AdmobFormatsTest, TheBannerLoadsHiddenAndReportsItsStateChanges) {
    UseWorld(World());
    StartAll();
    // Stops when the load has been asked for but has not finished, the only stretch in which both
    // refusals below can be seen.
    ASSERT_TRUE(StepUntil([&] { return Lines("Admob - Banner", "LoadAd") == 1; }));
    adapter->ShowBanner();
    // The two flags read False, True before the load is done, and True, False further down, when
    // the banner is already on screen.
    EXPECT_EQ(Lines("Admob - Banner", "Can't Show: False, True"), 1);
    adapter->HideBanner();
    EXPECT_EQ(Lines("Admob - Banner", "Can't Hide: False"), 1);
    ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(AdsType::Banner); }));
    EXPECT_EQ(Lines("Admob - Banner", "OnLoaded - try hide automaticaly"), 1);
    EXPECT_TRUE(AdWorld::Instance().VisibleBanners().empty()) << "loaded, but hidden";
    EXPECT_EQ(adapter->GetBannerSize(), (engine::Vector2{0, 0}));

    adapter->ShowBanner();
    EXPECT_TRUE(adapter->IsExecutionNow(AdsType::Banner));
    ASSERT_EQ(AdWorld::Instance().VisibleBanners().size(), 1u);
    const sdk::world::AdWorld::BannerPlacement shown = AdWorld::Instance().VisibleBanners()[0].placement;
    // The reported size is the placement's width and its height plus 25, so a placement 50 high is
    // reported as 75. While hidden, the banner reports zero in both directions.
    EXPECT_EQ(adapter->GetBannerSize(),
              (engine::Vector2{static_cast<float>(shown.widthPx), static_cast<float>(shown.heightPx) + 25}));
    EXPECT_EQ(shown.anchor, sdk::world::BannerAnchor::TopCenter);
    adapter->ShowBanner();
    EXPECT_EQ(Lines("Admob - Banner", "Can't Show: True, False"), 1);

    adapter->HideBanner();
    EXPECT_FALSE(adapter->IsExecutionNow(AdsType::Banner));
    EXPECT_TRUE(AdWorld::Instance().VisibleBanners().empty());
    EXPECT_EQ(adapter->GetBannerSize(), (engine::Vector2{0, 0}));
    EXPECT_TRUE(adapter->IsReadyForShow(AdsType::Banner)) << "a hidden banner can come back";
}

TEST_F(AdmobFormatsTest, AFailedBannerLoadDestroysTheViewAndRetriesAfterTheErrorDelay) {
    AdWorldDescription d = World();
    Format(d, AdFormat::Banner).fill.kind = sdk::world::FillPlan::Kind::Sequence;
    // The first load finds no ad and the second fills, so the retry is what makes the banner
    // ready.
    Format(d, AdFormat::Banner).fill.sequence = {sdk::world::LoadOutcome::NoFill, sdk::world::LoadOutcome::Fill};
    UseWorld(d);
    StartAll();
    const std::string failure = "OnLoadFailed: '" + Format(d, AdFormat::Banner).noFillError.message + "'";
    ASSERT_TRUE(StepUntil([&] { return Lines("Admob - Banner", failure) == 1; }));
    const double failedAt = engine::Time::RealtimeSinceStartup();
    // Looks at all banners, not just the visible ones: a banner that was merely hidden would still
    // be listed here.
    EXPECT_TRUE(AdWorld::Instance().Banners().empty()) << "the view is destroyed";
    ASSERT_TRUE(StepUntil([&] { return Lines("Admob - Banner", "LoadAd") == 2; }, 20));
    // Measured up to the start of the second load, so the delay stands alone, without any loading
    // time on top.
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - failedAt, 15, 2 * FRAME);
    ASSERT_TRUE(StepUntil([&] { return adapter->IsReadyForShow(AdsType::Banner); }));
}

// Needs neither world nor adapter, since the conversion is a static function.
TEST(AdmobBannerPositionTest, EveryBannerPositionWithAnSdkCodeMapsAndTheOthersThrow) {
    using sdk::gma::AdPosition;
    const std::vector<std::pair<BannerPos, AdPosition>> mapped = {
        {BannerPos::TOP_LEFT, AdPosition::TopLeft},       {BannerPos::TOP_CENTER, AdPosition::Top},
        {BannerPos::TOP_RIGHT, AdPosition::TopRight},     {BannerPos::BOTTOM_LEFT, AdPosition::BottomLeft},
        {BannerPos::BOTTOM_CENTER, AdPosition::Bottom},   {BannerPos::BOTTOM_RIGHT, AdPosition::BottomRight},
        {BannerPos::CENTER_CENTER, AdPosition::Center}};
    for (const auto& [pos, expected] : mapped)
        EXPECT_EQ(ads::AdmobBanner::ConvertBannerPos_Tovel2Admob(pos), expected) << ads::ToString(pos);
    // The value 42 lies outside the named positions and shows that an unknown value is refused
    // just like the two without an SDK code.
    for (BannerPos pos : {BannerPos::CENTER_LEFT, BannerPos::CENTER_RIGHT, static_cast<BannerPos>(42)}) {
        try {
            ads::AdmobBanner::ConvertBannerPos_Tovel2Admob(pos);
            // Records the failure without leaving the loop, so the remaining positions are still
            // tried.
            ADD_FAILURE() << "no exception for " << ads::ToString(pos);
        } catch (const std::exception& e) {
            // The whole text is compared, so the message has to name the position that was
            // refused.
            EXPECT_EQ(std::string(e.what()), "Strange use of '" + ads::ToString(pos) +
                                                 "' (Can't convert 'Tovel' BannerPos into 'Admob' AdPosition)");
        }
    }
}

}  // namespace
}  // namespace admob_test
