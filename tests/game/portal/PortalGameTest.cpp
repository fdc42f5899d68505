// The dress-up screen on a web-portal build: what it tells the page and what the page changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "engine/platform/HostPage.h"
#include "game/portal/PortalGamePlay.h"
#include "game/portal/PortalRateButton.h"
#include "game/screen/DressUpScene.h"

using namespace dressup_test;
using engine::HostPage;

namespace {

// Reads what the screen told the page from HostPage's list of outgoing calls, which is static and
// grows until it is cleared. Sent only looks at the list while GamePlaySent empties it, so the
// order of the two matters within a test.
class PortalGameTest : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
    }
    void TearDown() override {
        DressUpFixture::TearDown();
    }
    void BuildOnPortal(bool pageHosted, bool dollSelector = false) {
        Build([&](DressUpOptions& o) {
            o.pageHosted = pageHosted;
            o.dollSelector = dollSelector;
            o.itemsPerGroup = {4, 4};
            // One lock in the first group is enough to have a badge that opens the lock dialog.
            o.lockedItems = {{0, 3}};
        });
        // Runs the first frame, so the reports made at the start are already in the list when a
        // test begins.
        Step();
    }
    // The gameplay reports sent since the last call.
    static std::vector<std::string> GamePlaySent() {
        std::vector<std::string> texts;
        for (const auto& call : HostPage::OutgoingCalls())
            if (call.name == "GamePlayStart" || call.name == "GamePlayStop") texts.push_back(call.Text());
        // Drops every call, not only the gameplay ones returned, so a later Sent no longer finds
        // anything older.
        HostPage::ClearOutgoingCalls();
        return texts;
    }
    static bool Sent(const std::string& text) {
        for (const auto& call : HostPage::OutgoingCalls())
            if (call.Text() == text) return true;
        return false;
    }
};

TEST_F(PortalGameTest, GameplayStopsWhileADialogOrAnAdCoversTheScreenAndStartsWhenItCanBePlayed) {
    BuildOnPortal(true);
    // Also empties the list, so the first step below is compared with its own reports only.
    EXPECT_EQ(GamePlaySent(), (std::vector<std::string>{"GamePlayStop()", "GamePlayStart()"}));

    struct Step {
        const char* what;
        std::vector<std::string> sent;
    };
    // The steps build on each other, each cover being taken away before the next one comes.
    // "frame" matches no action below: with the dialog still open, a further frame must not repeat
    // the stop.
    const std::vector<Step> steps = {
        {"open lock dialog", {"GamePlayStop()"}},
        {"frame", {}},
        {"close lock dialog", {"GamePlayStart()"}},
        {"ads layer shows", {"GamePlayStop()"}},
        {"ads layer done", {"GamePlayStart()"}},
        {"open take-off question", {"GamePlayStop()"}},
        {"close take-off question", {"GamePlayStart()"}},
    };
    for (const Step& step : steps) {
        const std::string what = step.what;
        if (what == "open lock dialog") Press(Badge(3));
        if (what == "close lock dialog") locking->BtnCloseLockDialog();
        if (what == "ads layer shows") ads.fullscreenAdShowing = true;
        if (what == "ads layer done") ads.fullscreenAdShowing = false;
        if (what == "open take-off question") screen->popupUnequipQ->SetActive(true);
        if (what == "close take-off question") screen->popupUnequipQ->SetActive(false);
        // The local struct hides the fixture's Step method, hence the explicit this.
        this->Step();
        EXPECT_EQ(GamePlaySent(), step.sent) << what;
    }
}

TEST_F(PortalGameTest, TheDollSelectionIsNotPlayYet) {
    BuildOnPortal(true, true);
    EXPECT_EQ(GamePlaySent(), (std::vector<std::string>{"GamePlayStop()"}));
    // The choice of a doll is what turns the stop into a start, on the following frame.
    screen->StartGameWithDoll(dollTemplateComponent);
    Step();
    EXPECT_EQ(GamePlaySent(), (std::vector<std::string>{"GamePlayStart()"}));
}

TEST_F(PortalGameTest, APortalAdHeldOverItsTimeOutIsLetGoWhenTheAdsLayerEndsTheShow) {
    BuildOnPortal(true);
    ads.fullscreenAdShowing = true;
    Step();
    // The page reports the ad as open, which stops game time. Its closing message never comes in
    // this test, so only the ads layer can undo the pause.
    ASSERT_TRUE(HostPage::Receive({"ExternalCmdsService", "OnAdsRewardOpen"}));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    ads.fullscreenAdShowing = false;  // answered after its time-out; the page never closed it
    Step();
    EXPECT_FALSE(portalPage->IsSuspended());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(engine::AudioDevice::MasterVolume(), 1);
}

TEST_F(PortalGameTest, TheRateButtonAsksThePageOnAPortalAndTheStoreElsewhere) {
    struct Case {
        bool pageHosted;
        bool pageCalled;
        bool urlOpened;
    };
    for (const Case& c : {Case{true, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(c.pageHosted ? "portal" : "store");
        Fresh();
        BuildOnPortal(c.pageHosted);
        // Cleared after the build, so that only what the button press causes is counted.
        engine::Platform::ClearOpenedUrls();
        HostPage::ClearOutgoingCalls();
        screen->OnBtnGiveRatingPressed();
        EXPECT_EQ(Sent("ShowRateNative()"), c.pageCalled);
        EXPECT_EQ(!engine::Platform::OpenedUrls().empty(), c.urlOpened);
    }
}

TEST_F(PortalGameTest, TheRateButtonShowsOnlyWhileThePageSaysRatingIsAvailable) {
    BuildOnPortal(true);
    engine::SceneObject* button = world->CreateObject("BtnRate");
    auto* rate = button->AddComponent<game::PortalRateButton>();
    rate->_portalPage = portalPage;
    // On its first frame the button hides itself and asks the page, and it stays hidden until an
    // answer arrives.
    Step();
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(Sent("GetRateAvailiableState()"));

    struct Answer {
        const char* entry;
        const char* argument;
        bool shown;
    };
    // Shown and hidden alternate, so each answer has to change what the one before left. The
    // argument is compared exactly: "True" with a capital does not count as available.
    const std::vector<Answer> answers = {
        {"RateAvailiable", "", true},   {"RateUnavailiable", "", false},
        {"SetRateAvailiableState", "true", true}, {"SetRateAvailiableState", "True", false},
    };
    for (const Answer& a : answers) {
        ASSERT_TRUE(HostPage::Receive({"ExternalCmdsService", a.entry, a.argument}));
        EXPECT_EQ(button->ActiveSelf(), a.shown) << a.entry << " " << a.argument;
    }
    // Destroyed while the last answer had it hidden; the page's message must still be accepted
    // with the button gone.
    world->DestroyImmediate(button);
    EXPECT_TRUE(HostPage::Receive({"ExternalCmdsService", "RateAvailiable"}));  // reaches no destroyed button
}

TEST_F(PortalGameTest, OffAPortalTheButtonStaysAndNothingIsSent) {
    BuildOnPortal(false);
    engine::SceneObject* button = world->CreateObject("BtnRate");
    button->AddComponent<game::PortalRateButton>()->_portalPage = portalPage;
    // Added by hand, so that the empty list below covers the gameplay reports as well as the
    // rating question.
    screen->GetSceneObject()->AddComponent<game::PortalGamePlay>()->_portalPage = portalPage;
    Step();
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_TRUE(HostPage::OutgoingCalls().empty());
}

}  // namespace
