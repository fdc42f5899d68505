/*
 * Plays one Kidoz rewarded video at a time and tells the caller, once the video closes, whether
 * the reward was earned. Loading works by a flag that the ready event raises and Show spends. The
 * reward event and the close event can come in either order, so the close either settles at once
 * or starts a routine that waits briefly for the reward. Both ways end in HandleOnClose, which
 * reports the result and asks for the next ad.
 */
#include "ads/networks/kidoz/KidozReward.h"

#include <sstream>

#include "ads/networks/kidoz/KidozEvents.h"
#include "engine/core/Time.h"
#include "shell/config/TargetStore.h"

namespace ads {

using sdk::kidoz::Kidoz;

void KidozReward::Init(engine::Handle<engine::Component> routinePlayer,
                       shell::IMainThreadExecutor* mainThreadExecutor, const shell::AppConfig& appConfig) {
    auto store = appConfig.MobileStoreConfigs.find(shell::TargetStore::StoreId());
    if (store != appConfig.MobileStoreConfigs.end()) _mobileStoreConfig = store->second;
    StartScript("Kidoz - Reward", routinePlayer, mainThreadExecutor);
    auto pass = Poster();
    using kidoz_events::AttachOnMain;
    AddDetach(AttachOnMain(Kidoz::onRewardedVideoStarted, pass, [this](const std::string&) { OnRewardedStarted(); }));
    AddDetach(AttachOnMain(Kidoz::onRewardedDone, pass, [this](const std::string&) { OnRewardedDone(); }));
    AddDetach(AttachOnMain(Kidoz::rewardedOpen, pass, [this](const std::string&) { OnOpened(); }));
    AddDetach(AttachOnMain(Kidoz::rewardedClose, pass, [this](const std::string&) { OnClosed(); }));
    AddDetach(AttachOnMain(Kidoz::rewardedReady, pass, [this](const std::string&) { OnLoaded(); }));
    AddDetach(AttachOnMain(Kidoz::rewardedOnLoadFail, pass, [this](const std::string& t) { OnLoadFail(t); }));
    AddDetach(AttachOnMain(Kidoz::rewardedOnNoOffers, pass, [this](const std::string& t) { OnNoOffers(t); }));
    LoadAd();
}

KidozReward::~KidozReward() {
    // The routine works on this object's members, so it must not outlive the object.
    if (_waitEarnReward) StopRoutine(_waitEarnReward);
}

void KidozReward::LoadAd() {
    if (_isLoaded) return;
    ScriptLog("LoadAd");
    Kidoz::loadRewardedAd(false);
}

void KidozReward::Show(RewardCloseCallback closeCallback) {
    if (!_isLoaded) return;
    ScriptLog("Show");
    _callOnClose = std::move(closeCallback);
    _isLoaded = false;
    // Cleared for each show, so that the reward of an earlier video is not counted for this one.
    _isPlayerEarnReward = false;
    BeginShow();
    Kidoz::showRewarded();
}

void KidozReward::OnRewardedStarted() { ScriptLog("OnRewardedStarted"); }

void KidozReward::OnRewardedDone() {
    ScriptLog("OnRewardedDone");
    // Only records the reward; the caller hears of it from HandleOnClose. A running wait sees the
    // flag at its next frame.
    _isPlayerEarnReward = true;
}

void KidozReward::OnOpened() {
    if (ShowEnded()) return;
    ScriptLog("OnOpened");
    _isShowing = true;
}

void KidozReward::OnClosed() {
    EndShow();
    ScriptLog(std::string("OnClosed: ") + (_isPlayerEarnReward ? "gained" : "No reward! WAIT!"));
    // With the reward event first, the close settles here at once. With the close first and the
    // reward 0.1 s later, the routine ends on the following frame with a gain; with no reward
    // event it ends after 0.25 s without one.
    if (_isPlayerEarnReward) {
        HandleOnClose();
        return;
    }
    // A repeated close restarts the wait, so two routines never both settle the same show.
    if (_waitEarnReward) StopRoutine(_waitEarnReward);
    _waitEarnReward = StartRoutine(WaitEarnRewardRoutine(LateRewardWaitSeconds, [this] { HandleOnClose(); }));
}

// Both parameters are taken by value because the coroutine keeps them across its frame waits. Time
// is tested once a frame, so the wait can run past maxTime by up to a frame.
engine::Routine KidozReward::WaitEarnRewardRoutine(double maxTime, std::function<void()> onEnd) {
    const double start = engine::Time::RealtimeSinceStartup();
    while (!_isPlayerEarnReward && engine::Time::RealtimeSinceStartup() - start < maxTime)
        co_await engine::WaitForNextFrame{};
    std::ostringstream spent;
    spent << engine::Time::RealtimeSinceStartup() - start;
    ScriptLog("Spend time: " + spent.str());
    // Cleared before onEnd, so that neither a later close nor the destructor tries to stop a
    // routine that has finished.
    _waitEarnReward = {};
    if (onEnd) onEnd();
}

void KidozReward::HandleOnClose() {
    ScriptLog("HandleOnClose: gain=" + BoolText(_isPlayerEarnReward));
    // Stays true through the wait for a late reward, so IsExecutingNow covers that time too.
    _isShowing = false;
    // Taken, so that a duplicate close from the SDK does not pay out twice.
    RewardCloseCallback callback = std::move(_callOnClose);
    _callOnClose = nullptr;
    InvokeIfSet(callback, _isPlayerEarnReward);
    RequestNewAdAfter(_mobileStoreConfig.Kidoz_waitLoadAfterNormalSeconds);
}

void KidozReward::OnLoaded() {
    ScriptLog("OnLoaded");
    _isLoaded = true;
}

void KidozReward::OnLoadFail(const std::string& text) {
    ScriptLog("OnLoadFail: '" + text + "'");
    RequestNewAdAfter(_mobileStoreConfig.Kidoz_waitLoadAfterErrorSeconds);
}

void KidozReward::OnNoOffers(const std::string& text) { ScriptLog("OnNoOffers: '" + text + "'"); }

}  // namespace ads
