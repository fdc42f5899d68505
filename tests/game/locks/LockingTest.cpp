// Item locks: the badges, the wait for a rewarded ad, the unlock and its keys.
#include <gtest/gtest.h>

#include <functional>

#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "game/screen/DressUpScene.h"

namespace {

using dressup_test::DressUpFixture;
using dressup_test::DressUpOptions;

// Forwards to a RecordingAdsService and tells the test when readiness is asked for and when a
// rewarded ad is requested, so that the progress bar can be read at those moments.
class ObservedAdsService final : public ads::IAdsService {
public:
    // The inner service is held by reference and must outlive this wrapper. It also keeps all the
    // ad state, so a test still sets `ready` and reads `rewardCalls` on the recording service.
    explicit ObservedAdsService(test::RecordingAdsService& inner) : _inner(inner) {}
    // Both hooks are optional: an empty one is skipped and the call is only forwarded. They run on
    // the caller's stack, before the inner service sees the call.
    std::function<void()> onReadyQuery;
    std::function<void()> onShowReward;

    shell::ListenerId SubscribeOnBannerStateUpdated(std::function<void()> cb) override {
        return _inner.SubscribeOnBannerStateUpdated(std::move(cb));
    }
    void UnsubscribeOnBannerStateUpdated(shell::ListenerId id) override { _inner.UnsubscribeOnBannerStateUpdated(id); }
    void Init(const std::vector<ads::AdsType>& types) override { _inner.Init(types); }
    // The hook runs before forwarding, because the inner service may answer within the call. The
    // test thus reads the bar as it stood when the ad was requested, not after the answer.
    void ShowReward(ads::RewardCloseCallback cb) override {
        if (onShowReward) onShowReward();
        _inner.ShowReward(std::move(cb));
    }
    void ShowRewardedInterstitial(ads::RewardCloseCallback cb) override { _inner.ShowRewardedInterstitial(std::move(cb)); }
    void ShowInterstitial(ads::CloseCallback cb) override { _inner.ShowInterstitial(std::move(cb)); }
    bool IsInterstitialOnCooldown() const override { return _inner.IsInterstitialOnCooldown(); }
    void ShowBanners() override { _inner.ShowBanners(); }
    void HideBanners() override { _inner.HideBanners(); }
    bool IsBannerShowed() const override { return _inner.IsBannerShowed(); }
    bool IsBannerPaused() const override { return _inner.IsBannerPaused(); }
    engine::Vector2 GetBannerSize() const override { return _inner.GetBannerSize(); }
    void Pause(ads::AdsType t, ads::Suspender s) override { _inner.Pause(t, s); }
    void Resume(ads::AdsType t, ads::Suspender s) override { _inner.Resume(t, s); }
    bool SupportedInThisPlatform() const override { return _inner.SupportedInThisPlatform(); }
    bool SupportedInThisPlatform(ads::AdsType t) const override { return _inner.SupportedInThisPlatform(t); }
    bool IsReadyForShow(ads::AdsType t) const override { return _inner.IsReadyForShow(t); }
    // Only this query is reported; IsReadyForShow is forwarded silently, so it never adds to the
    // checks a test counts.
    bool IsReadyForShow_RealAd(ads::AdsType t) const override {
        if (onReadyQuery) onReadyQuery();
        return _inner.IsReadyForShow_RealAd(t);
    }
    bool IsAnyFullscreenAdsShowing() const override { return _inner.IsAnyFullscreenAdsShowing(); }

private:
    test::RecordingAdsService& _inner;
};

// Plays the lock flow by hand: a group press fills the buttons, a badge press opens the dialog,
// BtnReward starts the wait for an ad, and the recorded service gives the answer. Time moves only
// when a test steps it, so each moment of the wait can be looked at.
class LockingTest : public DressUpFixture {
protected:
    // Six groups of four items; item 3 of every group is locked.
    void BuildLocked() {
        // Indices count from zero, so item 3 is the last of the four and buttons 0 to 2 carry no
        // lock in any group.
        Build([](DressUpOptions& o) {
            o.itemsPerGroup = {4, 4, 4, 4, 4, 4};
            for (int g = 0; g < 6; ++g) o.lockedItems.emplace_back(g, 3);
        });
        Step();  // Locking's start hides the dialog
    }
    float Fill() const { return reward->fillLoading->GetComponent<engine::UiImage>()->FillAmount(); }
    // The animator's flag stands for the waiting look, so a test can tell it apart from a bar that
    // merely reads 0.
    bool Waiting() const { return reward->dialog->GetComponent<engine::Animator>()->GetBool("inDownload"); }
    engine::SceneObject* Dialog() const { return locking->lockDialog.Get(); }
    engine::Button* BadgeButton(int i) const { return Badge(i)->GetComponent<engine::Button>(); }
    engine::Animator* Star(int i) const { return Badge(i)->GetComponentInChildren<engine::Animator>(true); }
    // Presses badge `i` in group `group` and watches the ad; the ad is answered by the test.
    void OpenAndWatch(int group, int i) {
        // The group goes first, because a badge stands for whatever item its button holds in the
        // chosen group.
        Press(GroupButton(group));
        Press(Badge(i));
        // A failed ASSERT leaves only this helper: BtnReward is then not pressed, but the calling
        // test runs on and fails further down.
        ASSERT_TRUE(Dialog()->ActiveSelf());
        locking->BtnReward();
    }
    // Steps in quarter seconds, which add up exactly in binary, and the small margin keeps
    // rounding from adding a step. 0.5 gives two steps; a length off the grid is rounded up, so
    // 0.3 also gives two, which is 0.5 s.
    void StepSeconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.25) Step(0.25);
    }
    // Call it after BuildLocked, since it swaps the service on the built `reward`, and before the
    // wait starts. `reward` gets a plain pointer; the fixture keeps the ownership.
    void UseObservedAds() {
        observed = std::make_unique<ObservedAdsService>(ads);
        reward->_adsService = observed.get();
    }

    std::unique_ptr<ObservedAdsService> observed;
};

TEST_F(LockingTest, OnlyLockedItemsCarryABadge) {
    BuildLocked();
    Press(GroupButton(2));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Badge(i)->ActiveSelf(), i == 3) << i;
    EXPECT_FALSE(Dialog()->ActiveSelf());
}

TEST_F(LockingTest, ABadgePressOpensTheDialogForThatButtonsItem) {
    BuildLocked();
    Press(GroupButton(5));
    // Cleared after the group press, so that the item's name found below must have been logged by
    // the badge press.
    log.Clear();
    Press(Badge(3));
    EXPECT_TRUE(Dialog()->ActiveSelf());
    EXPECT_EQ(locking->curentLockBadge.Get(), Badge(3));
    EXPECT_EQ(game::GameDressUp::unlocking_g_o.Get(), Item(5, 3)->GetSceneObject());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Item5_3"));

    locking->BtnCloseLockDialog();
    EXPECT_FALSE(Dialog()->ActiveSelf());

    // A badge whose button is not in the screen's list changes nothing.
    engine::SceneObject* stray = world->CreateObject("Stray");
    // The screen finds the button through the badge's parent, so the stray button needs a child to
    // act as its badge.
    world->CreateObject("LockStray", stray);
    screen->OnLockBtnPressed(stray->GetTransform().GetChild(0)->GetSceneObject());
    // The item chosen by the earlier press is still remembered: neither closing the dialog nor the
    // stray badge replaced it.
    EXPECT_EQ(game::GameDressUp::unlocking_g_o.Get(), Item(5, 3)->GetSceneObject());
}

TEST_F(LockingTest, AnEarnedRewardUnlocksTheItemAndRemembersItPerGroupAndButton) {
    BuildLocked();
    ads.ready.insert(ads::AdsType::Reward);
    OpenAndWatch(5, 3);
    // Readiness is checked once a second. The ad is ready from the start, so the first check, at 1
    // s, already shows it.
    StepSeconds(1);
    ASSERT_TRUE(ads.HasPendingReward());
    EXPECT_FALSE(Dialog()->ActiveSelf());

    ads.AnswerReward(true);
    // An unlock writes two keys, one for button and group and one for the button alone. The badge
    // goes by the first: with "Lock3" at 1, button 3 of group 1 still shows its lock below.
    EXPECT_EQ(engine::Preferences::GetInt("Lock3Group5"), 1);
    EXPECT_EQ(engine::Preferences::GetInt("Lock3"), 1);
    EXPECT_FALSE(Item(5, 3)->locking);
    EXPECT_TRUE(Star(3)->GetBool("StarExit")) << "the unlock animation runs";
    EXPECT_FALSE(BadgeButton(3)->Enabled()) << "no second press during the animation";
    EXPECT_TRUE(Badge(3)->ActiveSelf());

    // Stops one step short of the two seconds, to pin down that the badge goes at 2 s and not
    // earlier.
    StepSeconds(1.75);
    EXPECT_TRUE(Badge(3)->ActiveSelf());
    StepSeconds(0.25);  // 2 seconds after the unlock
    EXPECT_FALSE(Badge(3)->ActiveSelf());
    EXPECT_TRUE(BadgeButton(3)->Enabled());

    // Button 3 of another group depends on that group's key only; group 5 keeps it hidden.
    Press(GroupButton(1));
    EXPECT_TRUE(Badge(3)->ActiveSelf());
    EXPECT_FALSE(Star(3)->GetBool("StarExit")) << "reset for the new item";
    Press(GroupButton(5));
    EXPECT_FALSE(Badge(3)->ActiveSelf());
    // Writing the key directly takes the place of an unlock. The next press of the group button
    // reads it and leaves the badge hidden.
    engine::Preferences::SetInt("Lock3Group1", 1);
    Press(GroupButton(1));
    EXPECT_FALSE(Badge(3)->ActiveSelf());
}

TEST_F(LockingTest, ARewardReadyAfterThreeSecondsIsShownAtTheThirdCheckWithTheBarAtThreeTenths) {
    BuildLocked();
    UseObservedAds();
    std::vector<float> fillAtChecks;
    // A bar never reads -1, so this value surviving to the end would mean that the show was not
    // requested.
    float fillAtShow = -1;
    bool waitingAtShow = false;
    // The hooks refer to locals of this test, so they are only good while its body runs.
    observed->onReadyQuery = [&] { fillAtChecks.push_back(Fill()); };
    observed->onShowReward = [&] {
        fillAtShow = Fill();
        waitingAtShow = Waiting();
    };

    OpenAndWatch(2, 3);
    EXPECT_TRUE(Waiting());
    EXPECT_FALSE(reward->btnNo->Interactable());
    EXPECT_FALSE(reward->btnYes->Interactable());
    // The ad becomes ready between two checks: those at 1 s and 2 s find nothing, and the one at 3
    // s finds it.
    StepSeconds(2.5);
    ads.ready.insert(ads::AdsType::Reward);
    StepSeconds(0.5);

    // The bar fills by a tenth per second and is moved before the check, so the check at 3 s
    // already sees 3/10.
    ASSERT_EQ(fillAtChecks.size(), 3u);
    EXPECT_FLOAT_EQ(fillAtChecks[0], 0.1f);
    EXPECT_FLOAT_EQ(fillAtChecks[1], 0.2f);
    EXPECT_FLOAT_EQ(fillAtChecks[2], 0.3f);
    EXPECT_EQ(ads.rewardCalls, 1);
    EXPECT_FLOAT_EQ(fillAtShow, 0) << "the waiting look is left before the show";
    EXPECT_FALSE(waitingAtShow);
    EXPECT_FALSE(Dialog()->ActiveSelf());
    EXPECT_TRUE(reward->btnNo->Interactable());
    EXPECT_TRUE(reward->btnYes->Interactable());
    // A wait left running would check again at 4, 5, 6, 7 and 8 s and make the list longer.
    StepSeconds(5);
    EXPECT_EQ(fillAtChecks.size(), 3u) << "the wait is over";
}

TEST_F(LockingTest, WithNoNetworkAdTheRewardIsRequestedAtTenSecondsWithAFullBar) {
    BuildLocked();
    UseObservedAds();
    int checks = 0;
    float fillAtShow = -1;
    observed->onReadyQuery = [&] { ++checks; };
    observed->onShowReward = [&] { fillAtShow = Fill(); };

    OpenAndWatch(0, 3);
    // The checks at 1 to 9 s have passed, and the tenth is one step away.
    StepSeconds(9.75);
    EXPECT_EQ(ads.rewardCalls, 0);
    EXPECT_EQ(checks, 9);
    StepSeconds(0.25);
    // At 10 s the reward is requested although the tenth check found no network ad. Unlike a show
    // with a ready ad, the waiting look is still up at that moment, so the bar reads 10/10.
    EXPECT_EQ(ads.rewardCalls, 1);
    EXPECT_EQ(checks, 10);
    EXPECT_FLOAT_EQ(fillAtShow, 1.0f);
    EXPECT_FLOAT_EQ(Fill(), 0) << "then the waiting look is left";
    EXPECT_FALSE(Waiting());
    EXPECT_FALSE(Dialog()->ActiveSelf());
}

// No reward: the ad was closed early or could not be shown (the service answers false either
// way), or there was no ad at all. The lock stays, and the dialog comes back with a short word
// in the child's language instead of vanishing; the next try or the next badge brings the
// invitation back.
TEST_F(LockingTest, NoRewardKeepsTheLockAndTellsTheChildWhy) {
    struct Case {
        const char* what;
        bool adReady;  // a network ad is ready, shown, and answered false a second later
        const char* language;
        const char* word;
    };
    const std::vector<Case> cases{
        {"closed early or failed to open", true, "en", "Oops! The video didn't play to the end. Try again!"},
        {"no ad at all", false, "en", "Oops! The video didn't play to the end. Try again!"},
        {"in German", true, "de", "Hoppla! Das Video lief nicht bis zum Ende. Versuch es noch einmal!"},
    };
    // One scene serves all the cases, since a refused reward must leave the lock as it was. If a
    // case did unlock the item, the next one would find no badge to press.
    BuildLocked();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Localization::SetLanguage(c.language);
        ads.ready.clear();
        if (c.adReady) ads.ready.insert(ads::AdsType::Reward);
        // Left empty, the answer waits for AnswerReward; set to false, the service refuses by
        // itself as soon as it is asked. It is reset first, so that no case inherits the setting
        // of the one before.
        ads.immediateReward.reset();
        if (!c.adReady) ads.immediateReward = false;
        OpenAndWatch(4, 3);
        // A ready ad is shown at the first check, after 1 s; without one the full ten seconds must
        // pass before the request.
        StepSeconds(c.adReady ? 1 : 10);
        if (c.adReady) {
            EXPECT_FALSE(Dialog()->ActiveSelf()) << "the dialog stays up while an ad is shown";
            ads.AnswerReward(false);
        }
        // Longer than the two seconds an unlock takes to finish, so one started by mistake would
        // have hidden the badge by now.
        StepSeconds(3);
        EXPECT_TRUE(Item(4, 3)->locking);
        EXPECT_TRUE(Badge(3)->ActiveSelf());
        EXPECT_TRUE(BadgeButton(3)->Enabled());
        // The keys must be absent, not merely 0: a refusal writes nothing.
        EXPECT_FALSE(engine::Preferences::HasKey("Lock3Group4"));
        EXPECT_FALSE(engine::Preferences::HasKey("Lock3"));
        EXPECT_TRUE(Dialog()->ActiveSelf()) << "the dialog vanished without a word";
        EXPECT_TRUE(reward->noReward->ActiveSelf());
        EXPECT_EQ(reward->noReward->GetComponent<engine::Text>()->GetText(), c.word);
        EXPECT_FALSE(reward->question->ActiveSelf());
        EXPECT_FALSE(Waiting());
        EXPECT_TRUE(reward->btnYes->Interactable()) << "the child can try again";

        // Another try: the invitation is back while it waits.
        locking->BtnReward();
        // Looked at without a step in between, so the invitation has to return within the
        // BtnReward call itself.
        EXPECT_FALSE(reward->noReward->ActiveSelf());
        EXPECT_TRUE(reward->question->ActiveSelf());
        StepSeconds(c.adReady ? 1 : 10);
        if (c.adReady) ads.AnswerReward(false);
        StepSeconds(1);
        EXPECT_TRUE(reward->noReward->ActiveSelf());
        // Closed, then another badge: the invitation again.
        locking->BtnCloseLockDialog();
        Press(Badge(3));
        EXPECT_TRUE(Dialog()->ActiveSelf());
        EXPECT_FALSE(reward->noReward->ActiveSelf());
        EXPECT_TRUE(reward->question->ActiveSelf());
        // Leaves the dialog closed, so that the next case opens it from the same state as the
        // first.
        locking->BtnCloseLockDialog();
    }
}

TEST_F(LockingTest, ChangingGroupStopsThePendingUnlockFinish) {
    BuildLocked();
    ads.ready.insert(ads::AdsType::Reward);
    OpenAndWatch(5, 3);
    StepSeconds(1);
    ads.AnswerReward(true);
    // `cor` is the routine that hides the badge two seconds after the unlock; it has to be running
    // here, or the group change would have nothing to stop.
    ASSERT_TRUE(locking->IsRoutineRunning(locking->cor));
    // Halfway through those two seconds, so the finish is still due when the group changes.
    StepSeconds(1);

    Press(GroupButton(1));
    EXPECT_FALSE(locking->IsRoutineRunning(locking->cor));
    EXPECT_EQ(locking->index_group, 1);
    // The badge now belongs to group 1's locked item, set up by the screen.
    BadgeButton(3)->SetEnabled(false);  // as a routine left running would find it
    // The old finish would have come after one more second, hiding the badge and enabling its
    // button. Two seconds leave it ample time to show.
    StepSeconds(2);
    EXPECT_TRUE(Badge(3)->ActiveSelf());
    EXPECT_FALSE(BadgeButton(3)->Enabled()) << "nothing touched the badge after the group change";
}

TEST_F(LockingTest, UnlockedObjectsStayHiddenAtTheNextStart) {
    // Stored before Build, because the objects are hidden at the start. The three names cover a
    // stored 1, a stored 0 and a key that does not exist; only the first hides its object.
    engine::Preferences::SetInt("Lock7", 1);
    engine::Preferences::SetInt("Lock8", 0);
    Build([](DressUpOptions& o) { o.unlockNames = {"Lock7", "Lock8", "Lock9"}; });
    Step();
    EXPECT_FALSE(locking->unlock[0]->ActiveSelf());
    EXPECT_TRUE(locking->unlock[1]->ActiveSelf());
    EXPECT_TRUE(locking->unlock[2]->ActiveSelf());
}

TEST_F(LockingTest, TheBadgeLookIsResetWhenItsButtonIsFilledAgain) {
    BuildLocked();
    Press(GroupButton(0));
    // The pointer is kept across the group change: the same star is reused for the new item, so
    // anything left on it would carry over.
    engine::SceneObject* star = Star(3)->GetSceneObject();
    // Scale, rotation and the button's state are spoilt by hand, each to a value that differs from
    // the reset one, so every check below can fail by itself.
    star->GetTransform().SetLocalScale({0.2f, 0.2f, 1});
    star->GetTransform().SetLocalRotation(45);
    Badge(3)->GetTransform().SetLocalScale({0, 0, 0});
    BadgeButton(3)->SetEnabled(false);
    Press(GroupButton(1));
    EXPECT_EQ(star->GetTransform().LocalScale(), engine::Vector3::One());
    EXPECT_EQ(star->GetTransform().LocalRotation(), 0);
    EXPECT_EQ(Badge(3)->GetTransform().LocalScale(), engine::Vector3::One());
    EXPECT_TRUE(BadgeButton(3)->Enabled());
}

#ifndef PAVLETTE_RELEASE
TEST_F(LockingTest, HoldingZDeletesEveryPreferenceInADevelopmentBuild) {
    BuildLocked();
    // Stored first, since HasKey would otherwise be false without anything having been deleted.
    engine::Preferences::SetInt("Lock3Group5", 1);
    world->Find("Background")->SetActive(false);  // its audio switch has the same shortcut
    engine::Input::BeginFrame();
    engine::Input::FeedKey(engine::Key::Z, true);
    world->Step(0.02);
    EXPECT_FALSE(engine::Preferences::HasKey("Lock3Group5"));
}
#endif

}  // namespace
