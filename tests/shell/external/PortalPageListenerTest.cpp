/*
 * Plays the part of the host page against the listener: the tests call entry points on the object
 * named ExternalCmdsService and check whether the game is held and which calls go back to the
 * page. The fixture builds a world with a new service and listener and joins them by hand. A test
 * then runs Initialize, directly or through Start, before it sends page events. Time scale, volume
 * and the list of outgoing calls live outside the world, so the fixture sets them to known values
 * first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/EngineClasses.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/HostPage.h"
#include "engine/platform/Platform.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/external/PortalPageListener.h"
#include "shell/runtime/ApplicationEventService.h"
#include "support/FreshProcess.h"

using engine::AudioDevice;
using engine::HostPage;
using engine::Time;
using shell::PortalPageListener;

namespace {

// Neither 0 nor 1, so a listener that gave back a fixed default instead of the values it found
// would fail AsThePlayerLeftIt.
constexpr double PLAYER_TIME_SCALE = 0.5;
constexpr float PLAYER_VOLUME = 0.7f;

// One world serves the whole test. The service and listener in it can be replaced midway, while
// the ApplicationEventService made in SetUp stays.
class PortalPageListenerTest : public test::FreshProcess {
protected:
    void SetUp() override {
        engine::RegisterEngineClasses();
        engine::ClassRegistry::Add<shell::ExternalCmdsService>();
        engine::ClassRegistry::Add<PortalPageListener>();
        engine::ClassRegistry::Add<shell::ApplicationEventService>();
        engine::Localization::SetLanguage("en");
        Time::SetTimeScale(PLAYER_TIME_SCALE);
        AudioDevice::SetMasterVolume(PLAYER_VOLUME);
        AudioDevice::SetPaused(false);
        world.CreateObject("ApplicationEventService")->AddComponent<shell::ApplicationEventService>();
        Fresh();
    }
    void TearDown() override {
        AudioDevice::SetMasterVolume(1);
        AudioDevice::SetPaused(false);
    }

    // A new channel and listener, as a new scene would make them.
    void Fresh() {
        // The listener goes before the service it points to, and both go at once, so no old object
        // with the same name is left beside the new one. On the first call, from SetUp, both
        // pointers are null and nothing is destroyed.
        if (listener) world.DestroyImmediate(listener->GetSceneObject());
        if (service) world.DestroyImmediate(service->GetSceneObject());
        service = world.CreateObject("ExternalCmdsService")->AddComponent<shell::ExternalCmdsService>();
        listener = world.CreateObject("PortalPageListener")->AddComponent<PortalPageListener>();
        // Both fields are filled in before Initialize runs. A test can still switch pageHosted off
        // in between.
        listener->pageHosted = true;
        listener->_externalCmdsService = service;
        HostPage::ClearOutgoingCalls();
    }
    // Initialize sends calls of its own. Clearing them here lets a test compare Sent with just
    // what its own steps cause.
    void Start() {
        listener->Initialize();
        HostPage::ClearOutgoingCalls();
    }
    // The page calling the game, by object name and entry point.
    void Page(const std::string& entry, std::optional<std::string> argument = std::nullopt) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the entry name
        // is added to the message.
        ASSERT_TRUE(HostPage::Receive({"ExternalCmdsService", entry, std::move(argument)})) << entry;
    }
    // Reading also empties the list: each call returns what went out since the last one, and a
    // second call in a row returns nothing.
    static std::vector<std::string> Sent() {
        std::vector<std::string> texts;
        for (const auto& call : HostPage::OutgoingCalls()) texts.push_back(call.Text());
        HostPage::ClearOutgoingCalls();
        return texts;
    }
    // Not the plain opposite of AsThePlayerLeftIt: with time stopped but the volume still at 0.7,
    // both return false.
    static bool Held() { return Time::TimeScale() == 0 && AudioDevice::MasterVolume() == 0; }
    static bool AsThePlayerLeftIt() {
        return Time::TimeScale() == PLAYER_TIME_SCALE && AudioDevice::MasterVolume() == PLAYER_VOLUME;
    }

    engine::World world;
    engine::LogCapture log;
    shell::ExternalCmdsService* service = nullptr;
    // The world owns the objects behind these two pointers. A test that destroys one must set its
    // pointer to null, because Fresh uses any pointer that is not null.
    PortalPageListener* listener = nullptr;
};

// Calls Initialize directly, since Start would clear the very calls that are checked here.
TEST_F(PortalPageListenerTest, AtStartItAsksForTheFocusWatcherOnceSaysLoadingAndAsksTheLanguage) {
    listener->Initialize();
    listener->Initialize();  // a second pass changes nothing
    EXPECT_EQ(Sent(), (std::vector<std::string>{"ExecuteFocusWatcher()", "GamePlayStop()", "GetCurrentLanguage()"}));
}

// Page still asserts that the service receives each call, so the silence has to come from the
// listener.
TEST_F(PortalPageListenerTest, WithoutAPageItSendsNothingAndHoldsNothing) {
    listener->pageHosted = false;
    listener->Initialize();
    Page("Recieve", "UnFocus");
    Page("OnAdsRewardOpen");
    engine::Platform::SetFocus(false);
    listener->SetGamePlayable(true);
    listener->ShowRateNative();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(AsThePlayerLeftIt());
}

// Each step is one thing the page or the platform says; after it, the game is held or not.
TEST_F(PortalPageListenerTest, FocusVisibilityAndPortalAdsEachHoldTheGameUntilTheirOwnEnd) {
    struct Step {
        const char* what;
        bool heldAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Each source of a hold is a flag of its own, not a count. Two UnFocus calls end with one
    // Focused, but in "hidden then unfocused" that Focused clears only the page's flag, and the
    // hidden tab holds on until "shown". The reward itself ends nothing; the ad's close or failure
    // does.
    const std::vector<Case> cases = {
        {"unfocus and back", {{"UnFocus", true}, {"Focused", false}}},
        {"repeated unfocus needs one focus", {{"UnFocus", true}, {"UnFocus", true}, {"Focused", false}}},
        {"focus without unfocus", {{"Focused", false}}},
        {"hidden tab", {{"hidden", true}, {"shown", false}}},
        {"hidden then unfocused, page focus first",
         {{"hidden", true}, {"UnFocus", true}, {"Focused", true}, {"shown", false}}},
        {"interstitial", {{"OnAdsInterstitialOpen", true}, {"OnAdsInterstitialClose", false}}},
        {"failed interstitial", {{"OnAdsInterstitialOpen", true}, {"OnAdsInterstitialFailed", false}}},
        {"rewarded", {{"OnAdsRewardOpen", true}, {"OnAdsRewardRecieved", true}, {"OnAdsRewardClose", false}}},
        {"failed rewarded", {{"OnAdsRewardOpen", true}, {"OnAdsRewardFailed", false}}},
        {"second close", {{"OnAdsRewardOpen", true}, {"OnAdsRewardClose", false}, {"OnAdsRewardClose", false}}},
        {"ad ends while unfocused",
         {{"UnFocus", true}, {"OnAdsRewardOpen", true}, {"OnAdsRewardClose", true}, {"Focused", false}}},
        {"focus back during an ad",
         {{"OnAdsInterstitialOpen", true}, {"UnFocus", true}, {"Focused", true}, {"OnAdsInterstitialClose", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pair for each case, so no flag carries over. Platform focus is not part of the
        // pair: a case that says "hidden" must also say "shown", or the next case starts without
        // focus.
        Fresh();
        Start();
        for (const Step& step : c.steps) {
            const std::string what = step.what;
            // The word picks the channel: platform focus, an entry point of its own, or an
            // argument to Recieve. OnAdsRewardFailed must come before the general OnAds prefix,
            // because it carries a reason that the prefix branch would not pass.
            if (what == "hidden" || what == "shown")
                engine::Platform::SetFocus(what == "shown");
            else if (what == "OnAdsRewardFailed")
                Page(what, "no fill");
            else if (what.rfind("OnAds", 0) == 0)
                Page(what);
            else
                Page("Recieve", what);
            EXPECT_EQ(Held(), step.heldAfter) << what;
            EXPECT_EQ(listener->IsSuspended(), step.heldAfter) << what;
        }
        // Held is also false for a half-restored game, so the exact values are compared once the
        // last step has ended the hold.
        EXPECT_TRUE(AsThePlayerLeftIt());
    }
}

// The listener holds through time scale and volume and leaves the pause flag to the ads layer. Had
// it saved the flag at UnFocus (true) and put it back at Focused, the sound would stay paused
// after the ad had ended.
TEST_F(PortalPageListenerTest, HoldingLeavesTheAdsLayersOwnSoundPauseAlone) {
    Start();
    AudioDevice::SetPaused(true);  // a full-screen ad of the ads layer
    Page("Recieve", "UnFocus");
    AudioDevice::SetPaused(false);  // that ad ends while the page is unfocused
    EXPECT_TRUE(Held());
    Page("Recieve", "Focused");
    EXPECT_FALSE(AudioDevice::IsPaused());
    EXPECT_TRUE(AsThePlayerLeftIt());
}

TEST_F(PortalPageListenerTest, AGoneListenerGivesTheGameBack) {
    Start();
    Page("Recieve", "UnFocus");
    Page("OnAdsRewardOpen");
    // Two holds are open and neither gets its end from the page, so the destruction itself must
    // give the values back. The service stays, which is why Page still finds a receiver below.
    world.DestroyImmediate(listener->GetSceneObject());
    listener = nullptr;
    EXPECT_TRUE(AsThePlayerLeftIt());
    Page("Recieve", "UnFocus");  // nothing listens to the channel any more
    EXPECT_TRUE(AsThePlayerLeftIt());
}

TEST_F(PortalPageListenerTest, APortalAdThatNeverClosesStopsHoldingWhenTheAdsLayerEndsItsShow) {
    Start();
    listener->SetFullscreenAdShowing(true);
    Page("OnAdsRewardOpen");
    // Saying true again is no end of the show, so the open portal ad keeps holding.
    listener->SetFullscreenAdShowing(true);
    EXPECT_TRUE(Held());
    listener->SetFullscreenAdShowing(false);  // the show was answered after its time-out
    EXPECT_FALSE(listener->IsPortalAdShowing());
    EXPECT_TRUE(AsThePlayerLeftIt());
    // An ad the page opened on its own, with no show of the ads layer, holds until its close.
    Page("OnAdsInterstitialOpen");
    // The show already ended above, so this false is no change and must not close the page's own
    // ad.
    listener->SetFullscreenAdShowing(false);
    EXPECT_TRUE(Held());
    Page("OnAdsInterstitialClose");
    EXPECT_TRUE(AsThePlayerLeftIt());
}

TEST_F(PortalPageListenerTest, GamePlayStartAndStopGoOutOnlyWhenTheCombinedStateChanges) {
    Start();
    struct Step {
        const char* what;
        std::vector<std::string> sent;
    };
    // The page is told "started" only while the game is playable and no ad of either kind shows.
    // During the rewarded ad "playable" changes nothing, and the close alone brings GamePlayStart
    // back. Losing focus holds the game but is no part of this state, so the last two steps send
    // nothing.
    const std::vector<Step> steps = {
        {"playable", {"GamePlayStart()"}},
        {"playable", {}},
        {"dialog", {"GamePlayStop()"}},
        {"dialog", {}},
        {"playable", {"GamePlayStart()"}},
        {"OnAdsRewardOpen", {"GamePlayStop()"}},
        {"playable", {}},
        {"OnAdsRewardClose", {"GamePlayStart()"}},
        {"adsLayerShowing", {"GamePlayStop()"}},
        {"adsLayerDone", {"GamePlayStart()"}},
        {"UnFocus", {}},
        {"Focused", {}},
    };
    for (const Step& step : steps) {
        const std::string what = step.what;
        if (what == "playable")
            listener->SetGamePlayable(true);
        else if (what == "dialog")
            listener->SetGamePlayable(false);
        else if (what == "adsLayerShowing")
            listener->SetFullscreenAdShowing(true);
        else if (what == "adsLayerDone")
            listener->SetFullscreenAdShowing(false);
        else if (what.rfind("OnAds", 0) == 0)
            Page(what);
        else
            Page("Recieve", what);
        EXPECT_EQ(Sent(), step.sent) << what;
    }
    EXPECT_TRUE(listener->IsGamePlayReportedStarted());
}

TEST_F(PortalPageListenerTest, TheAnsweredAndEveryUnaskedLanguageSwitchTheTexts) {
    listener->Initialize();
    Page("SetCurrentLanguage", "de");
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "de");
    // The code is normalised before use: the underscore becomes a hyphen and the letters lower
    // case.
    Page("SetCurrentLanguage", "pt_BR");
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "pt-br");
    Page("SetCurrentLanguage", "");  // refused with an error; the language stays
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "pt-br");
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "empty language code"));
}

TEST_F(PortalPageListenerTest, RatingIsAskedOfThePageAndEveryLaterAnswerReachesTheAsker) {
    Start();
    std::vector<bool> answers;
    // The callback is kept after the first answer: one question here gets four answers. The text
    // form must match "true" exactly, so "True" counts as false.
    listener->GetRateAvailiableState([&](bool available) { answers.push_back(available); });
    listener->ShowRateNative();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"GetRateAvailiableState()", "ShowRateNative()"}));
    Page("RateAvailiable");
    Page("RateUnavailiable");
    Page("SetRateAvailiableState", "True");
    Page("SetRateAvailiableState", "true");
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, true}));
}

}  // namespace
