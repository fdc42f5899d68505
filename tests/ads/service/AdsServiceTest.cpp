/*
 * Checks the ads service from the outside, with fake ad networks and a fake house ad in place of
 * real ones and a world whose time moves only when a test steps it. A test first changes settings
 * if it needs to, then builds and starts the service, marks formats ready on the fakes, asks for
 * ads, and plays the user's part with a close or a tap. Results are read from the callbacks, the
 * fakes' records, the pause states and the log. One call to Frames moves real and game time on
 * together by a tenth of a second per frame, so 45 frames are 4.5 s; tests that must tell the two
 * clocks apart step the world directly, with real time as the first argument and game time as the
 * second. The order of priority is Admob, Kidoz, then the house ad, which goes by the id BackFill.
 */
#include "ads/service/AdsService.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>

#include "ads/priority/RemotePriorityAndDisabling.h"
#include "ads/support/AdsServiceFixture.h"

namespace ads {
namespace {

using engine::LogLevel;
using testing::AdsServiceFixture;

// Adds nothing to the fixture; it gives these tests a suite name of their own, apart from the
// parameterised suite that shares the same fixture.
class AdsServiceTest : public AdsServiceFixture {};

// The formats an adapter is told to prepare. The vectors are compared whole, so the order counts
// too, and RewardedInterstitial is left out on purpose of the expected list.
const std::vector<AdsType> PREPARED = {AdsType::AppOpen, AdsType::Banner, AdsType::Interstitial, AdsType::Reward};

// Start is looked at twice: before the priority step ends, when the house ad is the one adapter in
// use, and after it, when the allowed networks stand in front of the house ad.
TEST_F(AdsServiceTest, InitUsesTheHouseAdAtOnceAndTheAllowedNetworksOnlyOnceThePriorityStepFinished) {
    Build();
    Start();
    EXPECT_EQ(UsedIds(), std::vector<std::string>{"BackFill"});
    EXPECT_EQ(house->fake.initCount, 1);
    EXPECT_EQ(house->fake.initTypes, PREPARED);
    // Comparing the whole list of writes proves that app-open was set to unpaused exactly once,
    // not merely that it ended up so.
    EXPECT_EQ(house->fake.appOpenPauseWrites, std::vector<bool>{false});
    EXPECT_EQ(admob->initCount, 0);
    EXPECT_TRUE(service->IsBannerPaused());  // until the game asks for banners

    ASSERT_TRUE(FinishPriority());
    EXPECT_EQ(UsedIds(), (std::vector<std::string>{"Admob", "Kidoz", "BackFill"}));
    EXPECT_EQ(admob->initCount, 1);
    EXPECT_EQ(admob->initTypes, PREPARED);
    EXPECT_EQ(kidoz->initCount, 1);
    EXPECT_EQ(oryx->initCount, 0);  // disabled by the file
    ASSERT_EQ(service->UnusedImplementations().size(), 1u);
    EXPECT_EQ(service->UnusedImplementations()[0], oryx);
    // Three adapters in use plus one unused make four: a disabled adapter is left out of use but
    // still listed among the implementations.
    EXPECT_EQ(service->Implementations().size(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RemotePriority.Process DONE"));
}

// Being initialised and being used are separate states. A slow download lets the networks load
// early, but they may not serve until the real priority list has arrived.
TEST_F(AdsServiceTest, ASlowPriorityDownloadPreWarmsTheNetworksOnceWithoutUsingThem) {
    server.Hold();
    Build();
    Start();
    // One frame with game time standing still is enough to send the request; the held server then
    // keeps the answer back.
    world.Step(0.016, 0.0);
    ASSERT_TRUE(server.WaitForRequests(1));
    Frames(12);  // past the one-second soft time-out: the built-in copy lists all three
    EXPECT_EQ(admob->initCount, 1);
    EXPECT_EQ(kidoz->initCount, 1);
    EXPECT_EQ(oryx->initCount, 1);
    EXPECT_EQ(UsedIds(), std::vector<std::string>{"BackFill"});
    // Readiness alone must not be enough. The same flag, left untouched, makes the reward
    // available below once the priority step is done.
    admob->SetReady(AdsType::Reward, true);
    EXPECT_FALSE(service->IsReadyForShow_RealAd(AdsType::Reward));  // not eligible yet
    server.Release();
    ASSERT_TRUE(FinishPriority());
    EXPECT_EQ(UsedIds(), (std::vector<std::string>{"Admob", "Kidoz", "BackFill"}));
    // Still 1 after the list arrived: a network that was warmed up early is not initialised a
    // second time when it comes into use.
    EXPECT_EQ(admob->initCount, 1);
    EXPECT_EQ(kidoz->initCount, 1);
    EXPECT_TRUE(service->IsReadyForShow_RealAd(AdsType::Reward));
}

TEST_F(AdsServiceTest, WithNoNetworkTheHouseAdServesAlone) {
    // Overridden before Build, so the whole start runs offline. The 100 frames below are ten
    // seconds in which no network may join the list.
    engine::Platform::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    Build();
    Start();
    Frames(100);
    EXPECT_EQ(UsedIds(), std::vector<std::string>{"BackFill"});
    house->fake.SetReady(AdsType::Reward, true);
    std::optional<bool> result;
    service->ShowReward([&](bool earned) { result = earned; });
    EXPECT_EQ(house->fake.shows, std::vector<AdsType>{AdsType::Reward});
    house->fake.Close(true);
    EXPECT_EQ(result, true);
}

// Admob comes first but is not ready, and the house ad is ready but comes last, so Kidoz must
// serve. The ready house ad shows that the order decides, not readiness by itself.
TEST_F(AdsServiceTest, ARewardGoesToTheFirstReadyAdapterAndASecondRequestMeanwhileFailsAtOnce) {
    BuildAndStart();
    house->fake.SetReady(AdsType::Reward, true);
    kidoz->SetReady(AdsType::Reward, true);
    EXPECT_TRUE(service->IsReadyForShow_RealAd(AdsType::Reward));
    std::vector<bool> results;
    service->ShowReward([&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(kidoz->shows.size(), 1u);
    EXPECT_TRUE(house->fake.shows.empty());
    EXPECT_TRUE(service->IsAnyFullscreenAdsShowing());
    EXPECT_TRUE(engine::AudioDevice::IsPaused());
    // One full-screen ad pauses all four full-screen formats, not just its own, and its close must
    // lift all four pauses again.
    for (AdsType t : {AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial, AdsType::AppOpen})
        EXPECT_TRUE(service->IsPaused(t)) << ToString(t);

    service->ShowReward([&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(results, std::vector<bool>{false});  // at once, on this stack
    kidoz->Close(true);
    // The refused request was answered first and the served one at its close, so the order of the
    // results is false, then true. Each caller gets its own single answer.
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
    EXPECT_FALSE(engine::AudioDevice::IsPaused());
    for (AdsType t : {AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial, AdsType::AppOpen})
        EXPECT_FALSE(service->IsPaused(t)) << ToString(t);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// IsReadyForShow counts the house ad while IsReadyForShow_RealAd does not. A close with false
// means the ad was skipped, and that value reaches the caller unchanged.
TEST_F(AdsServiceTest, WithNoNetworkAdReadyTheHouseAdServesAndItsSkipGivesNoReward) {
    BuildAndStart();
    house->fake.SetReady(AdsType::Reward, true);
    EXPECT_FALSE(service->IsReadyForShow_RealAd(AdsType::Reward));
    EXPECT_TRUE(service->IsReadyForShow(AdsType::Reward));
    std::optional<bool> result;
    service->ShowReward([&](bool earned) { result = earned; });
    ASSERT_EQ(house->fake.shows, std::vector<AdsType>{AdsType::Reward});
    house->fake.Close(false);
    EXPECT_EQ(result, false);
}

// Every request here must answer its caller before the call returns, whether nothing is ready or
// the format is paused; a caller waiting for its callback would otherwise hang.
TEST_F(AdsServiceTest, RequestsThatCannotBeServedAreAnsweredAtOnce) {
    BuildAndStart();
    int interstitials = 0;
    std::vector<bool> rewards;
    service->ShowReward([&](bool e) { rewards.push_back(e); });
    service->ShowRewardedInterstitial([&](bool e) { rewards.push_back(e); });  // the house ad never prepares it
    service->ShowInterstitial([&] { ++interstitials; });
    EXPECT_EQ(rewards, (std::vector<bool>{false, false}));
    EXPECT_EQ(interstitials, 1);

    admob->SetReady(AdsType::Reward, true);
    admob->SetReady(AdsType::Interstitial, true);
    // Pauses are keyed by address, so any object that outlives the pause can be a key; its value
    // is never looked at.
    const char caller = 0;
    service->Pause(AdsType::Reward, &caller);
    service->Pause(AdsType::Interstitial, &caller);
    service->ShowReward([&](bool e) { rewards.push_back(e); });
    service->ShowInterstitial([&] { ++interstitials; });
    // Two refusals from before plus the paused one make three rewards, and one plus one make two
    // interstitials. Admob was ready both times, so the pause alone caused the refusals.
    EXPECT_EQ(rewards.size(), 3u);
    EXPECT_EQ(interstitials, 2);
    EXPECT_TRUE(admob->shows.empty());
    // Empty callbacks are allowed everywhere.
    service->ShowReward({});
    // Both formats are still paused here, so these calls take the refusal path with nothing to
    // call.
    service->ShowInterstitial({});
    service->Resume(AdsType::Reward, &caller);
    // The reward is free again, so this one really shows on Admob. Its close has no callback to
    // run but must still give the sound back.
    service->ShowReward({});
    admob->Close(true);
    EXPECT_FALSE(engine::AudioDevice::IsPaused());
}

TEST_F(AdsServiceTest, TheInterstitialCooldownRefusesAndRestartsFromTheClose) {
    // Settings go into the provider before the build, because the service already reports them
    // once Build has returned.
    provider.Store().InterstitialColdownSeconds = 30;
    BuildAndStart();
    admob->SetReady(AdsType::Interstitial, true);
    house->fake.SetReady(AdsType::Interstitial, true);
    EXPECT_FALSE(service->IsInterstitialOnCooldown());  // the first may show at once
    int first = 0, second = 0;
    service->ShowInterstitial([&] { ++first; });
    ASSERT_EQ(admob->shows.size(), 1u);
    Frames(45);  // 4.5 s of real time with the ad up
    EXPECT_EQ(first, 0);
    admob->Close();
    EXPECT_EQ(first, 1);
    // The 4.5 s the ad was up do not count towards the cooldown: the timer stands at the full 30 s
    // at the moment of the close.
    EXPECT_FLOAT_EQ(service->InterstitialTimer(), 30.0f);  // restarted from the close
    EXPECT_TRUE(service->IsInterstitialOnCooldown());
    Frames(45);
    // 4.5 s after the close 25.5 s remain, which the log line gives as 25. The refused caller is
    // still called, at once, so the game goes on without an ad.
    service->ShowInterstitial([&] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(admob->shows.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Trying to show Interstitial Ads, but he in a rest. Cooldown (25)."));
    // 45 + 254 = 299 frames, or 29.9 s since the close, which is still inside the 30 s. Two more
    // frames make 30.1 s and end it.
    Frames(254);  // 29.9 s after the close
    EXPECT_TRUE(service->IsInterstitialOnCooldown());
    Frames(2);
    EXPECT_FALSE(service->IsInterstitialOnCooldown());
    service->ShowInterstitial([] {});
    EXPECT_EQ(admob->shows.size(), 2u);
}

TEST_F(AdsServiceTest, TheCooldownCountsRealTimeEvenWhenTheGameIsFrozen) {
    provider.Store().InterstitialColdownSeconds = 10;
    BuildAndStart();
    admob->SetReady(AdsType::Interstitial, true);
    service->ShowInterstitial({});
    admob->Close();
    // 101 steps of a tenth of a second are 10.1 s of real time, just past the cooldown of 10 s,
    // while the game time of each step is zero.
    for (int i = 0; i < 101; ++i) world.Step(0.1, 0.0);
    EXPECT_FALSE(service->IsInterstitialOnCooldown());
}

// Leaves the cooldown setting alone, so each interstitial may follow the previous close directly,
// and each caller must hear back exactly once.
TEST_F(AdsServiceTest, WithoutACooldownConsecutiveInterstitialsAreNeverRefused) {
    BuildAndStart();
    admob->SetReady(AdsType::Interstitial, true);
    for (int i = 0; i < 3; ++i) {
        int calls = 0;
        service->ShowInterstitial([&] { ++calls; });
        admob->Close();
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(admob->shows.size(), 3u);
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, "in a rest"));
}

TEST_F(AdsServiceTest, BannersStayDownUntilEveryPausingKeyResumed) {
    BuildAndStart();
    house->fake.SetReady(AdsType::Banner, true);
    int updates = 0;
    service->SubscribeOnBannerStateUpdated([&] { ++updates; });
    // Two keys with the same value but different addresses, so they count as two separate pausers.
    const char screenshot = 0, houseWindow = 0;
    service->Pause(AdsType::Banner, &screenshot);
    service->Pause(AdsType::Banner, &houseWindow);
    // The request is remembered while the format is paused: the banner comes up at the last Resume
    // without a second ShowBanners.
    service->ShowBanners();
    EXPECT_FALSE(service->IsBannerShowed());
    service->Resume(AdsType::Banner, &screenshot);
    EXPECT_FALSE(service->IsBannerShowed());
    service->Resume(AdsType::Banner, &houseWindow);
    EXPECT_TRUE(service->IsBannerShowed());
    EXPECT_TRUE(house->fake.bannerVisible);
    // Pausing with no banner up, and resuming with a key still left, change nothing to see, so
    // only the banner's appearance is reported.
    EXPECT_EQ(updates, 1);
    service->HideBanners();
    EXPECT_FALSE(house->fake.bannerVisible);
    EXPECT_FALSE(service->IsBannerShowed());
    EXPECT_EQ(updates, 2);
}

// The keys form a set, not a counter. A repeated Pause with the same key is logged and dropped, so
// a single Resume is enough to bring the banner back.
TEST_F(AdsServiceTest, PausingTwiceWithOneKeyIsLoggedAndNeedsOneResume) {
    BuildAndStart();
    house->fake.SetReady(AdsType::Banner, true);
    service->ShowBanners();
    const char key = 0;
    service->Pause(AdsType::Banner, &key);
    service->Pause(AdsType::Banner, &key);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AdsService can't pause 'Banner'. Because it's alredy paused by this suspender!"));
    service->Resume(AdsType::Banner, &key);
    EXPECT_FALSE(service->IsBannerPaused());
    EXPECT_TRUE(service->IsBannerShowed());
}

// A Resume on a format nobody paused is logged as an error, while one with a foreign key on a
// paused format is only an info line and leaves the pause in place.
TEST_F(AdsServiceTest, ResumeMessagesForFormatsOrKeysThatDidNotPause) {
    BuildAndStart();
    const char a = 0, b = 0;
    service->Resume(AdsType::Interstitial, &a);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AdsService can't resume 'Interstitial'. Because it's not paused earlier."));
    service->Pause(AdsType::Interstitial, &a);
    service->Resume(AdsType::Interstitial, &b);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "AdsService can't resume 'Interstitial'. Because it's not paused earlier by this suspender."));
    EXPECT_TRUE(service->IsPaused(AdsType::Interstitial));
}

TEST_F(AdsServiceTest, ANetworkBannerReplacesTheHouseBannerAtTheNextReCheckButNotTheOtherWayRound) {
    provider.Store().BannerCheckDelaySeconds = 5;
    BuildAndStart();
    house->fake.SetReady(AdsType::Banner, true);
    service->ShowBanners();
    ASSERT_TRUE(house->fake.bannerVisible);
    int updates = 0;
    service->SubscribeOnBannerStateUpdated([&] { ++updates; });
    // Gets past the early first re-check, so Kidoz becomes ready between two re-checks and the
    // swap has to wait for the next one.
    Frames(3);
    kidoz->SetReady(AdsType::Banner, true);
    int framesToSwap = 0;
    while (!kidoz->bannerVisible && framesToSwap < 100) {
        Frames(1);
        ++framesToSwap;
    }
    EXPECT_TRUE(kidoz->bannerVisible);
    EXPECT_FALSE(house->fake.bannerVisible);
    // The period of 5 s is 50 frames; two more allow for the frame on which the re-check itself
    // runs.
    EXPECT_LE(framesToSwap, 52);  // at most the re-check period of game time
    // Hiding the house banner and showing Kidoz's count as one update, so listeners never hear of
    // a gap between them.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(service->GetBannerSize(), (engine::Vector2{320, 50}));

    // A lower-priority ready banner never replaces the one that is up; a higher one does.
    kidoz->SetReady(AdsType::Banner, false);
    // 60 frames are 6 s, longer than the period, so at least one re-check has passed with Kidoz no
    // longer ready and the house banner ready. The banner that is up stays.
    Frames(60);
    EXPECT_TRUE(kidoz->bannerVisible);
    EXPECT_EQ(house->fake.bannerShows, 1);
    admob->SetReady(AdsType::Banner, true);
    Frames(60);
    EXPECT_TRUE(admob->bannerVisible);
    EXPECT_FALSE(kidoz->bannerVisible);
    EXPECT_EQ(updates, 2);
}

// A full-screen ad over a banner, from a network or from the house adapter: no banner is up for
// the ad's whole time, re-checks included, although a better banner loads meanwhile; the banner
// that was up comes back at the close, and the better one only at the next re-check.
struct OverBannerCase {
    AdsType format;
    // Must be false for AppOpen: the test always dispatches that format for Admob, whatever this
    // flag says.
    bool houseServes;
    bool kidozBannerUp;  // otherwise the house banner
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverBannerCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OverBannerCase& c, std::ostream* os) {
    *os << ToString(c.format) << (c.houseServes ? " from the house ad" : " from AdMob")
        << (c.kidozBannerUp ? " over Kidoz's banner" : " over the house banner");
}

// Joins the shared fixture with the case parameter. It is a suite of its own because TEST_P needs
// a class that has the parameter interface.
class AdsServiceBannerUnderFullScreen : public AdsServiceFixture, public ::testing::WithParamInterface<OverBannerCase> {};

TEST_P(AdsServiceBannerUnderFullScreen, NoBannerWhileTheAdIsUpAndTheOneThatWasUpAfterIt) {
    const OverBannerCase& c = GetParam();
    provider.Store().BannerCheckDelaySeconds = 1;
    BuildAndStart();
    house->fake.SetReady(AdsType::Banner, true);
    service->ShowBanners();
    if (c.kidozBannerUp) {
        kidoz->SetReady(AdsType::Banner, true);
        // 15 frames are 1.5 s, longer than the period of one second, so a re-check has moved the
        // banner from the house ad to Kidoz.
        Frames(15);
    }
    // A reference to the live fake, not a copy, so the later checks see what the service does to
    // it.
    testing::FakeAdsImplementation& wasUp = c.kidozBannerUp ? *kidoz : house->fake;
    ASSERT_TRUE(wasUp.bannerVisible);
    // Counted before the ad, so that the check after the close can demand exactly one more show,
    // not just a visible banner.
    const int shownBefore = wasUp.bannerShows;
    int updates = 0;
    service->SubscribeOnBannerStateUpdated([&] { ++updates; });

    // The adapter that shows the full-screen ad. Within this test the name hides the fixture's
    // download server.
    testing::FakeAdsImplementation& server = c.houseServes ? house->fake : *admob;
    server.SetReady(c.format, true);
    int closes = 0;
    switch (c.format) {
        case AdsType::Interstitial: service->ShowInterstitial([&] { ++closes; }); break;
        case AdsType::Reward: service->ShowReward([&](bool) { ++closes; }); break;
        case AdsType::RewardedInterstitial: service->ShowRewardedInterstitial([&](bool) { ++closes; }); break;
        default: dispatcher->DispatchShowEvent(admob.get()); break;  // app-open: a network's only
    }
    // Without an ad really running the loop below would prove nothing, so the test stops here if
    // none is.
    ASSERT_TRUE(server.IsExecutionNow(c.format));
    // Made ready only after the ad is up. From now on each re-check has a reason to swap, and the
    // pause has to hold it back.
    admob->SetReady(AdsType::Banner, true);  // a better banner than the one that was up

    int framesWithABanner = 0;
    for (int frame = 0; frame < 35; ++frame) {  // three and a half re-check periods
        // Looked at before each frame, so the first pass already covers the moment right after the
        // show. The fakes are asked as well as the service, in case the two disagree.
        if (admob->bannerVisible || kidoz->bannerVisible || house->fake.bannerVisible || service->IsBannerShowed())
            ++framesWithABanner;
        Frames(1);
    }
    EXPECT_EQ(framesWithABanner, 0);
    EXPECT_EQ(service->GetBannerSize(), (engine::Vector2{0, 0}));
    // One update for the banner going down. The re-checks during the ad add none, and the banner's
    // return makes the total two.
    EXPECT_EQ(updates, 1);

    server.Close(true);
    EXPECT_EQ(closes, c.format == AdsType::AppOpen ? 0 : 1);  // an app-open ad has no caller
    EXPECT_TRUE(wasUp.bannerVisible);
    EXPECT_EQ(wasUp.bannerShows, shownBefore + 1);
    EXPECT_FALSE(admob->bannerVisible);
    EXPECT_FALSE(service->IsBannerPaused());
    EXPECT_EQ(updates, 2);
    // 1.2 s, a little more than one period, so one re-check after the close is certain to have
    // run.
    Frames(12);
    EXPECT_TRUE(admob->bannerVisible) << "the re-check swaps in the better banner";
    EXPECT_FALSE(wasUp.bannerVisible);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// App-open cases appear only with Admob as the server. Each banner kind is paired with every
// format from Admob, and a few pairs repeat the check for the house ad.
INSTANTIATE_TEST_SUITE_P(, AdsServiceBannerUnderFullScreen,
                         ::testing::Values(OverBannerCase{AdsType::Interstitial, false, false},
                                           OverBannerCase{AdsType::Reward, false, false},
                                           OverBannerCase{AdsType::RewardedInterstitial, false, false},
                                           OverBannerCase{AdsType::AppOpen, false, false},
                                           OverBannerCase{AdsType::Interstitial, false, true},
                                           OverBannerCase{AdsType::Reward, false, true},
                                           OverBannerCase{AdsType::RewardedInterstitial, false, true},
                                           OverBannerCase{AdsType::AppOpen, false, true},
                                           OverBannerCase{AdsType::Interstitial, true, false},
                                           OverBannerCase{AdsType::Reward, true, false},
                                           OverBannerCase{AdsType::RewardedInterstitial, true, true}),
                         [](const ::testing::TestParamInfo<OverBannerCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and needs them unique, so they are joined without the spaces
                             // that PrintTo uses.
                             return ToString(info.param.format) + (info.param.houseServes ? "FromTheHouseAd" : "FromAdmob") +
                                    (info.param.kidozBannerUp ? "OverKidozBanner" : "OverTheHouseBanner");
                         });

// The exception to the rule that the earlier banner returns. Kidoz is no longer ready at the
// close, so the best ready banner takes its place at once, without waiting for a re-check.
TEST_F(AdsServiceTest, ABannerThatCannotComeBackAfterAFullScreenAdLeavesItsPlaceToTheBestReadyOne) {
    BuildAndStart();
    house->fake.SetReady(AdsType::Banner, true);
    kidoz->SetReady(AdsType::Banner, true);
    service->ShowBanners();
    ASSERT_TRUE(kidoz->bannerVisible);
    admob->SetReady(AdsType::Reward, true);
    service->ShowReward({});
    kidoz->SetReady(AdsType::Banner, false);  // its banner was dropped meanwhile
    admob->SetReady(AdsType::Banner, true);
    admob->Close(true);
    EXPECT_TRUE(admob->bannerVisible);
    EXPECT_FALSE(kidoz->bannerVisible);
    EXPECT_FALSE(house->fake.bannerVisible);
}

// A delay of zero must neither stop the re-checks nor run several in one frame.
TEST_F(AdsServiceTest, AZeroReCheckDelayReChecksEverySecondFrame) {
    provider.Store().BannerCheckDelaySeconds = 0;
    BuildAndStart();
    house->fake.SetReady(AdsType::Banner, true);
    service->ShowBanners();
    int swaps = 0;
    service->SubscribeOnBannerStateUpdated([&] { ++swaps; });
    // Alternate which network banner is best, so every re-check swaps.
    for (int frame = 0; frame < 20; ++frame) {
        admob->SetReady(AdsType::Banner, frame % 4 < 2);
        kidoz->SetReady(AdsType::Banner, true);
        // A banner that is up is not replaced by one of lower priority, so Admob's has to be taken
        // down before Kidoz can follow. This goes straight to the fake, as if the network had
        // dropped its banner.
        if (admob->bannerVisible && frame % 4 >= 2) admob->HideBanner();
        world.Step(0.016, 0.016);
    }
    // 20 frames with a re-check on every second one give about ten swaps. The range allows for
    // where the first one falls.
    EXPECT_GE(swaps, 8);
    EXPECT_LE(swaps, 11);
}

TEST_F(AdsServiceTest, BannerSizeIsZeroWithoutABannerAndTwoBannersAreReported) {
    BuildAndStart();
    EXPECT_EQ(service->GetBannerSize(), (engine::Vector2{0, 0}));
    // Set directly on the fakes, because the service itself would not put up two banners. It logs
    // an error but still answers, with the size of Admob's banner, the first in priority, and not
    // Kidoz's 728 by 90.
    admob->bannerVisible = true;
    kidoz->bannerVisible = true;
    kidoz->bannerSize = {728, 90};
    EXPECT_EQ(service->GetBannerSize(), (engine::Vector2{320, 50}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "You have many banners in on time? This is not good!"));
}

// For app-open ads the request comes from an adapter through the dispatcher, not from the game, so
// the service has to check that no ready adapter of higher priority is being passed over.
TEST_F(AdsServiceTest, OnlyTheHighestPriorityReadyAdapterMayShowAnAppOpenAd) {
    BuildAndStart();
    house->fake.SetReady(AdsType::Banner, true);
    service->ShowBanners();
    admob->SetReady(AdsType::AppOpen, true);
    kidoz->SetReady(AdsType::AppOpen, true);
    // Emptied so that lines from the start do not count; the check below needs a log with no line
    // at all.
    log.Clear();
    dispatcher->DispatchShowEvent(kidoz.get());
    EXPECT_TRUE(kidoz->shows.empty());
    EXPECT_TRUE(log.Lines().empty());  // ignored without a line

    dispatcher->DispatchShowEvent(admob.get());
    ASSERT_EQ(admob->shows, std::vector<AdsType>{AdsType::AppOpen});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AdsService: showing Admob appOpen"));
    EXPECT_TRUE(dispatcher->IsPaused());
    EXPECT_FALSE(service->IsBannerShowed());
    // The pause reaches every network in use, including Kidoz, which is not showing anything, so
    // that none of them offers an ad on top of this one.
    EXPECT_TRUE(admob->appOpenPaused);
    EXPECT_TRUE(kidoz->appOpenPaused);
    EXPECT_TRUE(service->IsAnyFullscreenAdsShowing());
    admob->Close();
    EXPECT_FALSE(service->IsPaused(AdsType::AppOpen));
    EXPECT_FALSE(admob->appOpenPaused);
    EXPECT_TRUE(service->IsBannerShowed());
    EXPECT_TRUE(dispatcher->IsPaused());  // for half a second more
    // 0.6 s, just past the half second for which the dispatcher stays paused after the close.
    Frames(6);
    EXPECT_FALSE(dispatcher->IsPaused());
}

// Unlike a request from an outranked adapter, which is dropped silently, one that meets a pause
// leaves a line in the log.
TEST_F(AdsServiceTest, AnAppOpenRequestWhileAppOpenIsPausedIsRefusedWithALine) {
    BuildAndStart();
    admob->SetReady(AdsType::AppOpen, true);
    const char game = 0;
    service->Pause(AdsType::AppOpen, &game);
    EXPECT_TRUE(admob->appOpenPaused);
    dispatcher->DispatchShowEvent(admob.get());
    EXPECT_TRUE(admob->shows.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AdsService: can't show Admob appopen [Paused]"));
}

// The way out when an adapter never reports its close. After ten seconds a tap ends the ad for the
// game; before that it is ignored, and time alone never ends it.
TEST_F(AdsServiceTest, ATapInTheFirstTenSecondsDoesNothingAndTheFirstAfterThemReleasesTheGame) {
    BuildAndStart();
    admob->SetReady(AdsType::Interstitial, true);
    int calls = 0;
    service->ShowInterstitial([&] { ++calls; });
    Frames(50);  // 5 s
    Tap();
    EXPECT_TRUE(service->IsAnyFullscreenAdsShowing());
    EXPECT_EQ(calls, 0);
    // 50 + 60 frames are 11 s, so the wait is over, yet the ad still counts as showing until a tap
    // comes.
    Frames(60);  // past 10 s, no tap yet
    EXPECT_TRUE(service->IsAnyFullscreenAdsShowing());
    Tap();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Clicked in emergency cor"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
    EXPECT_FALSE(engine::AudioDevice::IsPaused());
    // The adapter's close after all: the caller is not called again, nothing else changes.
    log.Clear();
    admob->Close();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(engine::AudioDevice::IsPaused());
}

// After a safety tap the adapter may still report its close while another ad is running. That
// close belongs to a show already ended and must not give the sound back or lift the state of the
// new ad.
TEST_F(AdsServiceTest, ALateCloseDoesNotEndTheBookkeepingOfTheNextAd) {
    BuildAndStart();
    admob->SetReady(AdsType::Interstitial, true);
    kidoz->SetReady(AdsType::Reward, true);
    int interstitialCalls = 0;
    service->ShowInterstitial([&] { ++interstitialCalls; });
    // 10.1 s, one frame past the ten-second wait, so that the next tap is accepted.
    Frames(101);
    Tap();
    ASSERT_EQ(interstitialCalls, 1);
    std::optional<bool> reward;
    service->ShowReward([&](bool e) { reward = e; });
    ASSERT_EQ(kidoz->shows.size(), 1u);
    admob->Close();  // the first ad's close, long after the safety tap
    EXPECT_EQ(interstitialCalls, 1);
    EXPECT_TRUE(service->IsAnyFullscreenAdsShowing());
    EXPECT_TRUE(engine::AudioDevice::IsPaused());
    kidoz->Close(true);
    EXPECT_EQ(reward, true);
    EXPECT_FALSE(engine::AudioDevice::IsPaused());
}

// A tap cannot tell whether the reward was earned, so it frees the sound and the pauses but leaves
// the caller waiting. The adapter's close brings the answer, and a repeated close must not pay
// twice.
TEST_F(AdsServiceTest, TheSafetyTapOnARewardedAdReleasesTheGameAndTheRewardStillComesFromTheAdapter) {
    BuildAndStart();
    admob->SetReady(AdsType::Reward, true);
    std::vector<bool> results;
    service->ShowReward([&](bool e) { results.push_back(e); });
    Frames(101);
    Tap();
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(engine::AudioDevice::IsPaused());
    EXPECT_FALSE(service->IsPaused(AdsType::Reward));
    admob->Close(true);
    admob->CallLast(true);  // a duplicate close
    EXPECT_EQ(results, std::vector<bool>{true});
}

// The counterpart of the cooldown, which runs on real time. Here 20 real seconds with the game
// frozen do not open the safety tap, while 10.1 s of game time do.
TEST_F(AdsServiceTest, TheSafetyWaitIsGameTime) {
    BuildAndStart();
    admob->SetReady(AdsType::Interstitial, true);
    int calls = 0;
    service->ShowInterstitial([&] { ++calls; });
    for (int i = 0; i < 200; ++i) world.Step(0.1, 0.0);  // 20 real seconds, the game frozen
    Tap();
    EXPECT_EQ(calls, 0);
    Frames(101);
    Tap();
    EXPECT_EQ(calls, 1);
}

// With three adapters in use the priorities are 3 - 0 = 3 for Admob, 3 - 1 = 2 for Kidoz and 3 - 2
// = 1 for the house ad, so a larger number means tried earlier.
TEST_F(AdsServiceTest, PriorityIsTheCountMinusTheIndexAndAdaptersOutsideTheListAreErrors) {
    BuildAndStart();
    EXPECT_EQ(service->GetPriority(admob.get()), 3);
    EXPECT_EQ(service->GetPriority(kidoz.get()), 2);
    EXPECT_EQ(service->GetPriority(house.get()), 1);
    // Caught by hand because the message is checked as well as the type. FAIL leaves the test at
    // once if nothing is thrown.
    try {
        service->GetPriority(oryx.get());
        FAIL() << "no error for an adapter that is not in use";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Implementation 'OryxAds' is not in used!");
    }
    try {
        service->GetPriority(nullptr);
        FAIL() << "no error for a missing adapter";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Can't get priority of null implemenation.");
    }
    // Null counts as a real ad: only the house adapter is told apart.
    EXPECT_TRUE(AdsService::IsRealAd(nullptr));
    EXPECT_TRUE(AdsService::IsRealAd(admob.get()));
    EXPECT_FALSE(AdsService::IsRealAd(house.get()));
}

#ifndef PAVLETTE_RELEASE
// Left out when PAVLETTE_RELEASE is defined, as the key belongs to development builds only.
TEST_F(AdsServiceTest, TheBKeyTogglesABannerPauseInDevelopmentBuilds) {
    BuildAndStart();
    house->fake.SetReady(AdsType::Banner, true);
    service->ShowBanners();
    ASSERT_TRUE(service->IsBannerShowed());
    // One press takes two frames, key down and then key up, so the second call is a new press and
    // not the same key still held.
    auto pressB = [&] {
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::Key::B, true);
        world.Step(0.016, 0.016);
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::Key::B, false);
        world.Step(0.016, 0.016);
    };
    pressB();
    EXPECT_TRUE(service->IsBannerPaused());
    EXPECT_FALSE(service->IsBannerShowed());
    pressB();
    EXPECT_FALSE(service->IsBannerPaused());
    EXPECT_TRUE(service->IsBannerShowed());
}
#endif

// Build alone is enough for the settings to be readable; the service need not have started.
TEST_F(AdsServiceTest, TheShippedSettingsOfTheTargetStoreAreRead) {
    provider.Store().BannerCheckDelaySeconds = 17;
    provider.Store().InterstitialColdownSeconds = 45;
    Build();
    EXPECT_EQ(service->MobileStoreConfig().BannerCheckDelaySeconds, 17);
    EXPECT_EQ(service->MobileStoreConfig().InterstitialColdownSeconds, 45);
}

// All stores get the same 12 and 45 in the file, so a store that reports 60 and 0 must have
// ignored its entry.
TEST_F(AdsServiceTest, StoresWithoutTheirOwnSettingsReCheckBannersEveryMinuteWithoutACooldown) {
    // Every store has settings in the file; only the mobile stores use theirs.
    for (shell::StoreId store : shell::ALL_STORE_IDS) {
        provider.config.MobileStoreConfigs[store].BannerCheckDelaySeconds = 12;
        provider.config.MobileStoreConfigs[store].InterstitialColdownSeconds = 45;
    }
    const std::set<shell::StoreId> mobile = {shell::StoreId::STORE_GOOGLEPLAY, shell::StoreId::STORE_APPSTORE,
                                             shell::StoreId::STORE_HUAWEI,     shell::StoreId::STORE_YANDEX,
                                             shell::StoreId::STORE_DISTRIBUTION, shell::StoreId::STORE_CRAZY};
    for (shell::StoreId store : shell::ALL_STORE_IDS) {
        SCOPED_TRACE(shell::StoreIdName(store));
        // Each store gets its own container with the bindings the service needs, made before the
        // installation is completed and the service constructed.
        engine::DiContainer c(world);
        c.Bind<shell::IAppConfigProvider>().FromInstance(&provider);
        c.Bind<IAppOpenEventDispatcher>().To<AppOpenEventDispatcher>();
        c.Bind<shell::GlobalRoutinePlayer>().FromNewComponentOnNewObject();
        c.Bind<RemotePriorityAndDisabling>();
        c.CompleteInstallation();
        auto* s = world.CreateObject("AdsService")->AddComponent<AdsService>();
        // An empty adapter list will do, because only the settings are read and no ad is asked
        // for.
        s->ConstructWithImplementations(&c, {}, store);
        const bool own = mobile.count(store) != 0;
        EXPECT_EQ(s->MobileStoreConfig().BannerCheckDelaySeconds, own ? 12 : 60);
        EXPECT_EQ(s->MobileStoreConfig().InterstitialColdownSeconds, own ? 45 : 0);
        // The service was given the address of this container, so it has to go before the
        // container does at the end of the pass.
        world.DestroyImmediate(s->GetSceneObject());
    }
}

TEST_F(AdsServiceTest, OutsideTheMobileStoresTheHouseBannerIsReplacedOnlyAfterAMinute) {
    // Amazon is not among the stores with settings of their own, so the re-check period is the
    // fixed 60 s.
    Build({}, shell::StoreId::STORE_AMAZON);
    Start();
    ASSERT_TRUE(FinishPriority());
    house->fake.SetReady(AdsType::Banner, true);
    service->ShowBanners();
    Frames(2);  // the first re-check, on the second frame
    // Ready only after the early first re-check, which would otherwise have swapped the banner
    // straight away.
    admob->SetReady(AdsType::Banner, true);
    Frames(590);  // 59 s
    EXPECT_TRUE(house->fake.bannerVisible);
    // 59 s + 2 s = 61 s since Admob became ready, so the re-check after a minute falls within
    // these 20 frames.
    Frames(20);
    EXPECT_TRUE(admob->bannerVisible);
    EXPECT_FALSE(house->fake.bannerVisible);
}

}  // namespace
}  // namespace ads
