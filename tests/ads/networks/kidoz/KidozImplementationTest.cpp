// The Kidoz adapter over the plugin stand-in: the start chain, the three formats' cycles, the
// late-reward wait, "no offers", the banner's size and position, and the start's failures.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/networks/kidoz/KidozImplementation.h"
#include "ads/networks/support/NetworkAdapterFixture.h"
#include "sdk/kidoz/Kidoz.h"
#include "support/CaseName.h"

namespace ads::testing {
namespace {

using sdk::world::AdFormat;
using sdk::world::AdNetwork;
using sdk::world::AdWorldDescription;
using sdk::world::FillPlan;
using sdk::world::LoadOutcome;
using sdk::world::RewardTiming;

// Starts a KidozImplementation in a described ad world, moves time on with Run, and checks the
// log, the plugin's journal and the callbacks. A test shapes the description from World, hands it
// to Use and then calls Start, so the world is in place before the adapter exists. Full-screen ads
// stay up until the test closes them, after which the adapter answers the show's callback. The
// start state belongs to the process and not to one adapter object, so a case that needs a fresh
// start needs its own process.
const std::vector<AdsType> AllFormats{AdsType::AppOpen, AdsType::Banner, AdsType::Interstitial, AdsType::Reward};

class KidozImplementationTest : public NetworkAdapterFixture {
protected:
    void SetUp() override {
        NetworkAdapterFixture::SetUp();
        // The ids go into the store before Start builds the adapter. Both are distinctive texts,
        // so that a search of the log or the journal can't match them by chance.
        provider.Store().Kidoz_publisherId = "PUB-42";
        provider.Store().Kidoz_securityToken = "SECRET-TOKEN-77";
    }
    void TearDown() override {
        // An ASSERT that fails before Start leaves kidoz null, hence the check. Dispose comes
        // before the fixture's own teardown, and the object itself is destroyed after it.
        if (kidoz) kidoz->Dispose();
        NetworkAdapterFixture::TearDown();
        kidoz.reset();
    }
    // Every format's full-screen ad runs `duration` s and is closed by the test.
    static AdWorldDescription World(double duration = 1) {
        AdWorldDescription d = AdWorldDescription::Default();
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Reward, AdFormat::Banner}) {
            d.Format(AdNetwork::Kidoz, f).latencySeconds = 0.2;
            d.Format(AdNetwork::Kidoz, f).durationSeconds = duration;
            // With no close time set, an ad stays up past its duration until CloseFullScreenAd, so
            // a test decides how much of it was watched.
            d.Format(AdNetwork::Kidoz, f).closeAfterSeconds.reset();
        }
        d.Network(AdNetwork::Kidoz).initLatencySeconds = 0.3;
        return d;
    }
    // One second covers the start in the World timings: 0.3 s for the init and 0.2 s for a load
    // make 0.5 s, so a format that fills is ready when this returns. A test with longer latencies
    // has to run on by itself.
    void Start(const std::vector<AdsType>& formats = AllFormats) {
        kidoz = std::make_unique<KidozImplementation>(container);
        kidoz->Init(formats);
        Run(1.0);
    }
    std::vector<std::string> ScriptNames() const {
        std::vector<std::string> names;
        for (BaseAdScript* s : kidoz->Scripts()) names.push_back(s->ScriptName());
        return names;
    }

    std::unique_ptr<KidozImplementation> kidoz;
};

TEST_F(KidozImplementationTest, StartsTheThreeFormatsItHasAndNeverShowsTheToken) {
    Use(World());
    Start();
    EXPECT_EQ(KidozImplementation::State(), KidozImplementation::InitState::Finished);
    EXPECT_EQ(Logged("Kidoz initialization complete. ('8.9.7')"), 1);
    // The order is the adapter's own and not that of the request: AllFormats names the banner
    // before the interstitial, yet the banner script comes last. AppOpen is asked for too and gets
    // no script.
    EXPECT_EQ(ScriptNames(), (std::vector<std::string>{"Kidoz - Interstitial", "Kidoz - Reward", "Kidoz - Banner"}));
    for (AdsType t : {AdsType::Interstitial, AdsType::Reward, AdsType::Banner})
        EXPECT_TRUE(kidoz->IsReadyForShow(t)) << ToString(t);
    EXPECT_FALSE(kidoz->IsReadyForShow(AdsType::AppOpen));
    EXPECT_FALSE(kidoz->IsReadyForShow(AdsType::RewardedInterstitial));
    int appOpenCalls = 0;
    // There is no Run between the call and the check, so the callback must come from inside
    // ShowAppOpen. A caller waiting for the ad to end is thus released although the format doesn't
    // exist here.
    kidoz->ShowAppOpen([&] { ++appOpenCalls; });
    EXPECT_EQ(appOpenCalls, 1);
    EXPECT_THROW(kidoz->ShowRewardedInterstitial([](bool) {}), std::logic_error);
    // The pause flag is not kept for a format the adapter lacks: it still reads false after being
    // set to true.
    kidoz->SetAppOpen_IsPaused(true);
    EXPECT_FALSE(kidoz->AppOpen_IsPaused());
    EXPECT_EQ(Journaled("kidoz.init publisher=PUB-42"), 1);
    // The token is looked for as a part of each line, in the log and in the journal alike, so it
    // is found even inside a longer message.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("SECRET-TOKEN-77"), std::string::npos) << line.text;
    for (const auto& line : Ads().Journal()) EXPECT_EQ(line.find("SECRET-TOKEN-77"), std::string::npos) << line;
}

TEST_F(KidozImplementationTest, OnlyTheAskedFormatsStart) {
    Use(World());
    Start({AdsType::Reward});
    EXPECT_EQ(ScriptNames(), (std::vector<std::string>{"Kidoz - Reward"}));
    // Formats left out must not even ask for an ad; checking readiness alone would miss a load
    // that was still under way.
    EXPECT_EQ(Journaled("kidoz.loadinterstitial"), 0);
    EXPECT_EQ(Journaled("kidoz.loadbanner"), 0);
    EXPECT_TRUE(kidoz->IsReadyForShow(AdsType::Reward));
    EXPECT_FALSE(kidoz->IsReadyForShow(AdsType::Banner));
}

TEST_F(KidozImplementationTest, WaitsForTheNetworkAndStartsAtTheFirstCheckAfterIt) {
    Use(World());
    engine::Platform::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    // Built by hand because Start would run a fixed second. The 0.125 s step is exact in binary,
    // so the half-second checks fall on whole steps without rounding drift.
    kidoz = std::make_unique<KidozImplementation>(container);
    kidoz->Init(AllFormats);
    Run(3.0, 0.125);  // checks at 0, 0.5, ..., 3.0; the next one at 3.5
    EXPECT_EQ(Journaled("kidoz.init"), 0);
    EXPECT_EQ(KidozImplementation::State(), KidozImplementation::InitState::NotStarted);
    // The network returns just after the check at 3.0 s. The next 0.25 s lead to 3.25 s, where
    // nothing may have started, and 0.375 s more lead to 3.625 s, past the check at 3.5 s. Carrier
    // data is enough to start.
    engine::Platform::SetReachabilityOverride(engine::NetworkReachability::ViaCarrierDataNetwork);
    Run(0.25, 0.125);
    EXPECT_EQ(Journaled("kidoz.init"), 0) << "started before the next half-second check";
    Run(0.375, 0.125);
    EXPECT_EQ(Journaled("kidoz.init"), 1);
}

TEST_F(KidozImplementationTest, AStartErrorLeavesTheAdapterNotReadyAndNothingLoads) {
    AdWorldDescription d = World();
    d.Network(AdNetwork::Kidoz).initError = sdk::world::SdkError{7, "Bad publisher"};
    Use(d);
    Start();
    Run(2.0);
    EXPECT_EQ(Logged("Kidoz Initialization Failed: Bad publisher"), 1);
    // A failed start stays at Started: it neither reaches Finished nor falls back to NotStarted.
    // The three scripts exist all the same, so having scripts doesn't mean that the adapter is
    // ready.
    EXPECT_EQ(KidozImplementation::State(), KidozImplementation::InitState::Started);
    EXPECT_TRUE(kidoz->Scripts().size() == 3u);
    for (AdsType t : AllFormats) EXPECT_FALSE(kidoz->IsReadyForShow(t)) << ToString(t);
    EXPECT_EQ(Journaled("kidoz.load"), 0);
}

TEST_F(KidozImplementationTest, ASecondStartInOneProcessIsRefused) {
    Use(World());
    Start();
    KidozImplementation second(container);
    EXPECT_THROW(
        {
            try {
                // Calls the init step directly, without the start chain, so the exception reaches
                // the test.
                second.InitKidoz({});
            } catch (const std::runtime_error& e) {
                // EXPECT_THROW compares the type only, so the message is checked here and the
                // exception is thrown on for the outer macro to see.
                EXPECT_STREQ(e.what(), "Kidoz init error!");
                throw;
            }
        },
        std::runtime_error);
    // Through its start chain the refusal is an error line, not a crash.
    second.Init({AdsType::Interstitial});
    EXPECT_TRUE(LoggedError("Kidoz init error!"));
    EXPECT_FALSE(second.IsReadyForShow(AdsType::Interstitial));
    // TearDown disposes only the adapter held in kidoz, so this local one has to be disposed by
    // hand before it goes out of scope.
    second.Dispose();
}

TEST_F(KidozImplementationTest, AnInterstitialClosesOnceAndTheNextLoadFollowsASecondLater) {
    Use(World());
    Start();
    int calls = 0;
    // Starts as true so that the later false can only come from the callback. By then the show
    // must already count as over, which lets a caller query the adapter from inside its callback.
    bool executingInside = true;
    kidoz->ShowInterstitial([&] {
        ++calls;
        executingInside = kidoz->IsExecutionNow(AdsType::Interstitial);
    });
    // Readiness ends with the call itself, before any time passes, so a second show can't slip in
    // while the ad is opening.
    EXPECT_FALSE(kidoz->IsReadyForShow(AdsType::Interstitial));
    Run(0.3);
    EXPECT_TRUE(kidoz->IsExecutionNow(AdsType::Interstitial));
    const int loadsBefore = Journaled("kidoz.loadinterstitial");
    Ads().CloseFullScreenAd();
    Ads().RaiseClosed(true, 0.05);  // a duplicate close from the SDK
    // At 0.5 s after the close the duplicate at 0.05 s has been handled, and neither a second
    // callback nor an early load may have followed. The next 0.6 s lead to 1.1 s, past the reload,
    // and another 0.5 s cover its 0.2 s latency.
    Run(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(executingInside);
    EXPECT_EQ(Journaled("kidoz.loadinterstitial"), loadsBefore);
    Run(0.6);
    EXPECT_EQ(Journaled("kidoz.loadinterstitial"), loadsBefore + 1) << "one reload, about 1 s after the close";
    Run(0.5);
    EXPECT_TRUE(kidoz->IsReadyForShow(AdsType::Interstitial));
}

TEST_F(KidozImplementationTest, ShowWhenNotLoadedIsIgnoredWithoutACallback) {
    AdWorldDescription d = World();
    // Neither format fills, so both shows are refused. The caller gets no callback at all, not
    // even a false for the reward, and must ask IsReadyForShow first if it depends on an answer.
    d.Format(AdNetwork::Kidoz, AdFormat::Interstitial).fill.kind = FillPlan::Kind::Never;
    d.Format(AdNetwork::Kidoz, AdFormat::Reward).fill.kind = FillPlan::Kind::Never;
    Use(d);
    Start();
    int calls = 0;
    kidoz->ShowInterstitial([&] { ++calls; });
    kidoz->ShowReward([&](bool) { ++calls; });
    Run(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Journaled("kidoz.show"), 0);
}

// One reward timing with the answer and log lines it must give. The video lasts 0.5 s in this
// test, so watched = 0.8 is a full view and 0.2 is a skip.
struct RewardCase {
    const char* name;
    RewardTiming timing;
    std::optional<double> delay;  // none: as late as the shipped flaky world reports
    double watched;               // seconds on screen before the close button
    bool gain;
    const char* closeLine;
    int ignored = 0;  // reward events that came for no show waiting for one
};

// Logged when the close comes before the reward, whatever follows. Rows that gain in the end share
// it with rows that don't, so this line alone doesn't tell the result.
const char* const WAIT_LINE = "Kidoz - Reward - OnClosed: No reward! WAIT!";

// A gain takes a full view and a reward inside the wait. At 1.5 s the reward misses the one-second
// wait and is counted as ignored, while the skipped row has a delay of 0.4 s but expects no reward
// event, so its ignored count stays 0.
const RewardCase REWARD_CASES[] = {
    {"before the close", RewardTiming::BeforeClose, 0, 0.8, true, "Kidoz - Reward - OnClosed: gained"},
    {"0.1 s after", RewardTiming::AfterDelay, 0.1, 0.8, true, WAIT_LINE},
    {"as late as in the flaky world", RewardTiming::AfterDelay, std::nullopt, 0.8, true, WAIT_LINE},
    {"1.5 s after", RewardTiming::AfterDelay, 1.5, 0.8, false, WAIT_LINE, 1},
    {"never", RewardTiming::Never, 0, 0.8, false, WAIT_LINE},
    {"skipped", RewardTiming::AfterDelay, 0.4, 0.2, false, WAIT_LINE},
};

// Each timing in a process of its own: the plugin starts once per process.
class KidozRewardTimingTest : public KidozImplementationTest, public ::testing::WithParamInterface<RewardCase> {};

// When the reward event comes against the close, and what the game is told: a video watched to
// the end pays when the plugin reports it before the close or within a second after it (the
// plugin's reward comes up to about half a second late); one skipped or never rewarded pays
// nothing, and a reward past the wait changes nothing already answered.
TEST_P(KidozRewardTimingTest, TheRewardCountsWhenItComesBeforeOrWithinASecondAfterTheClose) {
    const RewardCase& c = GetParam();
    // The shipped flaky world reports Kidoz rewards as late as the plugin has been seen to.
    ASSERT_TRUE(Ads().Use("flaky"));
    // Only the delay is taken from the flaky world. The test then switches to its own description
    // before Start, so nothing else in the flaky world can affect the outcome.
    const double flakyDelay = Ads().Description().Format(AdNetwork::Kidoz, AdFormat::Reward).rewardDelaySeconds;
    ASSERT_GT(flakyDelay, 0.25) << "the flaky world no longer shows a late Kidoz reward";
    AdWorldDescription d = World(0.5);
    d.Format(AdNetwork::Kidoz, AdFormat::Reward).reward = c.timing;
    d.Format(AdNetwork::Kidoz, AdFormat::Reward).rewardDelaySeconds = c.delay.value_or(flakyDelay);
    Use(d);
    Start({AdsType::Reward});
    std::vector<bool> results;
    kidoz->ShowReward([&](bool gain) { results.push_back(gain); });
    Run(c.watched);
    Ads().CloseFullScreenAd();
    // 0.15 s after the close, a show without a reward must still be waiting; answering false here
    // would lose a reward that is merely late.
    Run(0.15, 0.01);
    if (!c.gain) {
        EXPECT_TRUE(results.empty()) << "answered before the wait for a late reward";
    }
    // Now 0.55 s after the close, well inside the one-second wait. A result here proves that the
    // reward itself ended the wait, and it also means that the flaky delay must stay below about
    // 0.55 s.
    Run(0.4, 0.01);
    if (c.gain) {
        EXPECT_EQ(results, std::vector<bool>{true}) << "the wait did not end when the reward came";
    }
    // Brings the total to 2.15 s, past both the end of the wait and the reward at 1.5 s, so a
    // second or changed answer would show up in results.
    Run(1.6, 0.01);
    EXPECT_EQ(results, std::vector<bool>{c.gain});
    EXPECT_EQ(Logged(c.closeLine), 1);
    EXPECT_EQ(Logged(std::string("Kidoz - Reward - HandleOnClose: gain=") + (c.gain ? "True" : "False")), 1);
    EXPECT_EQ(Logged("Kidoz - Reward - The reward is of no show waiting for one: ignored"), c.ignored);
    EXPECT_FALSE(kidoz->IsExecutionNow(AdsType::Reward));
}

INSTANTIATE_TEST_SUITE_P(Timings, KidozRewardTimingTest, ::testing::ValuesIn(REWARD_CASES),
                         [](const ::testing::TestParamInfo<RewardCase>& info) { return test::CaseName(info.param.name); });

TEST_F(KidozImplementationTest, NoOffersStopsLoadingUntilTheReadyEventComes) {
    AdWorldDescription d = World();
    d.Format(AdNetwork::Kidoz, AdFormat::Interstitial).fill.kind = FillPlan::Kind::Never;
    Use(d);
    Start({AdsType::Interstitial});
    // Thirty seconds would be long enough for a retry after a load failure, which comes after
    // about 15 s. A single load shows that "no offers" is handled differently.
    Run(30.0, 0.5);
    EXPECT_EQ(Journaled("kidoz.loadinterstitial"), 1);
    EXPECT_FALSE(kidoz->IsReadyForShow(AdsType::Interstitial));
    // Raises the plugin's event by hand while the world still never fills, so readiness here comes
    // from the event alone.
    sdk::kidoz::Kidoz::interstitialReady.Invoke("");
    Run(0.1);
    EXPECT_TRUE(kidoz->IsReadyForShow(AdsType::Interstitial));
}

TEST_F(KidozImplementationTest, LoadFailuresRetryEveryFifteenSeconds) {
    AdWorldDescription d = World();
    // A reference, so the changes land in d; they must be made before d is handed to Use.
    auto& f = d.Format(AdNetwork::Kidoz, AdFormat::Reward);
    f.fill.kind = FillPlan::Kind::Sequence;
    f.fill.sequence = {LoadOutcome::Error, LoadOutcome::Error, LoadOutcome::Error, LoadOutcome::Fill};
    f.error.message = "Connection reset";
    Use(d);
    Start({AdsType::Reward});
    std::vector<int> loadsAt;  // loads seen at each 5 s mark
    for (int i = 0; i < 10; ++i) {
        // Sampled before each run, and Start has already used 1 s, so the marks are at about 1, 6,
        // 11, 16 s and so on up to 46 s. The second load therefore first shows at the fourth mark
        // and the fourth load at the last one; the final run gives it time to fill.
        loadsAt.push_back(Journaled("kidoz.loadreward"));
        Run(5.0, 0.25);
    }
    // Attempts at about 0, 15, 30 and 45 s.
    EXPECT_EQ(loadsAt, (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4}));
    EXPECT_EQ(Logged("Kidoz - Reward - OnLoadFail: 'Connection reset'"), 3);
    EXPECT_TRUE(kidoz->IsReadyForShow(AdsType::Reward));
}

// A screen in pixels with its density, and the banner height expected on it, also in pixels.
struct BannerScreenCase {
    int width, height;
    float dpi;
    float expectedHeight;
};

// The first diagonal is about 2203 px, or 4.6 inches at 480 dpi, which gives 50 dp: 50 * 480 / 160
// = 150 px. The second is about 2308 px, or 14.4 inches at 160 dpi, which gives 90 dp, and there
// one dp is one pixel.
const BannerScreenCase BANNER_SCREEN_CASES[] = {{1080, 1920, 480, 150}, {1280, 1920, 160, 90}};

// Each screen in a process of its own: the plugin starts once per process.
class KidozBannerScreenTest : public KidozImplementationTest, public ::testing::WithParamInterface<BannerScreenCase> {};

TEST_P(KidozBannerScreenTest, TheBannerIsFiftyOrNinetyDpHighByTheScreensDiagonal) {
    const BannerScreenCase& c = GetParam();
    engine::DeviceProfile profile;
    profile.name = "test";
    profile.screenWidth = c.width;
    profile.screenHeight = c.height;
    profile.dpi = c.dpi;
    ASSERT_TRUE(engine::Platform::SetDeviceProfile(profile));
    Use(World());
    Start({AdsType::Banner});
    // A loaded banner that isn't shown takes no room. The size is non-zero only between ShowBanner
    // and HideBanner, so a layout can use it directly.
    EXPECT_EQ(kidoz->GetBannerSize().x, 0.0f);
    kidoz->ShowBanner();
    EXPECT_TRUE(kidoz->IsExecutionNow(AdsType::Banner));
    EXPECT_FLOAT_EQ(kidoz->GetBannerSize().x, static_cast<float>(c.width));
    EXPECT_FLOAT_EQ(kidoz->GetBannerSize().y, c.expectedHeight);
    kidoz->HideBanner();
    EXPECT_EQ(kidoz->GetBannerSize().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, KidozBannerScreenTest, ::testing::ValuesIn(BANNER_SCREEN_CASES),
                         [](const ::testing::TestParamInfo<BannerScreenCase>& info) {
                             // Gives names such as 1080x1920At480Dpi. The cast drops the decimals,
                             // since GoogleTest doesn't accept a dot in a parameter name.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "At" +
                                    std::to_string(static_cast<int>(info.param.dpi)) + "Dpi";
                         });

TEST_F(KidozImplementationTest, BannerShowAndHideInTheWrongStateSayWhy) {
    AdWorldDescription d = World();
    // The load ends at about 5.3 s, after Start's single second, so the first show and hide meet a
    // banner that isn't there yet. Running 5 s more leads to 6 s, when it is loaded.
    d.Format(AdNetwork::Kidoz, AdFormat::Banner).latencySeconds = 5;
    Use(d);
    Start({AdsType::Banner});
    kidoz->ShowBanner();
    EXPECT_EQ(Logged("Kidoz - Banner - Can't Show: False, True"), 1);
    kidoz->HideBanner();
    EXPECT_EQ(Logged("Kidoz - Banner - Can't Hide: False"), 1);
    Run(5.0);
    kidoz->ShowBanner();
    kidoz->ShowBanner();
    EXPECT_EQ(Logged("Kidoz - Banner - Show"), 1);
    // The two flags swap against the earlier refusal: False, True is a banner not yet loaded, and
    // True, False is one loaded but already on screen.
    EXPECT_EQ(Logged("Kidoz - Banner - Can't Show: True, False"), 1);
    EXPECT_EQ(Ads().VisibleBanners().size(), 1u);
}

// The conversion is static, so a plain TEST does without the fixture and never starts the plugin.
TEST(KidozBannerPositionTest, ConvertsTheRowsThePluginHasAndRefusesTheCentreRow) {
    using sdk::kidoz::Kidoz;
    const std::vector<std::pair<BannerPos, Kidoz::BANNER_POSITION>> mapped{
        {BannerPos::TOP_LEFT, Kidoz::TOP_LEFT},         {BannerPos::TOP_CENTER, Kidoz::TOP_CENTER},
        {BannerPos::TOP_RIGHT, Kidoz::TOP_RIGHT},       {BannerPos::BOTTOM_LEFT, Kidoz::BOTTOM_LEFT},
        {BannerPos::BOTTOM_CENTER, Kidoz::BOTTOM_CENTER}, {BannerPos::BOTTOM_RIGHT, Kidoz::BOTTOM_RIGHT}};
    for (auto [pos, code] : mapped) EXPECT_EQ(KidozBanner::ConvertBannerPos_Tovel2Kidoz(pos), code) << ToString(pos);
    // The last value is made from a bare number, to check that an unexpected position is refused
    // like the centre row instead of falling through to some default.
    for (BannerPos pos : {BannerPos::CENTER_LEFT, BannerPos::CENTER_CENTER, BannerPos::CENTER_RIGHT, BannerPos(42)}) {
        try {
            KidozBanner::ConvertBannerPos_Tovel2Kidoz(pos);
            // Without this line a conversion that returned normally would let the loop pass
            // unnoticed.
            ADD_FAILURE() << "no exception for " << ToString(pos);
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Strange use of '" + ToString(pos) +
                                                 "' (Can't convert 'Tovel' BannerPos into 'Kidoz' BANNER_POSITION)");
        }
    }
}

}  // namespace
}  // namespace ads::testing
