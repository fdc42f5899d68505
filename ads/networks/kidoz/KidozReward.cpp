#include "ads/networks/kidoz/KidozReward.h"

#include "ads/networks/kidoz/KidozEvents.h"
#include "engine/core/LogText.h"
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
    _showSeen = false;
    BeginRewardedShow();
    Kidoz::showRewarded();
}

void KidozReward::OnRewardedStarted() {
    ScriptLog("OnRewardedStarted");
    _showSeen = true;
}

void KidozReward::OnRewardedDone() {
    // The plugin's reward event names no show. One that comes before the show on screen has
    // opened (or closed) is an earlier show's, and one after the answer is too late.
    ScriptLog("OnRewardedDone");
    if (!_showSeen || !AwaitsReward(CurrentShow())) {
        ScriptLog("The reward is of no show waiting for one: ignored");
        return;
    }
    _isPlayerEarnReward = true;
}

void KidozReward::OnOpened() {
    _showSeen = true;
    if (ShowEnded()) return;
    ScriptLog("OnOpened");
    _isShowing = true;
}

void KidozReward::OnClosed() {
    _showSeen = true;
    if (!EndShow()) return;
    CloseRewarded(LateRewardWaitSeconds, [this] { HandleOnClose(); });
}

void KidozReward::HandleOnClose() {
    ScriptLog("HandleOnClose: gain=" + BoolText(_isPlayerEarnReward));
    _isShowing = false;
    InvokeIfSet(_callOnClose, _isPlayerEarnReward);
    RequestNewAdAfter(_mobileStoreConfig.Kidoz_waitLoadAfterNormalSeconds);
}

void KidozReward::OnLoaded() {
    ScriptLog("OnLoaded");
    _isLoaded = true;
}

void KidozReward::OnLoadFail(const std::string& text) {
    ScriptLog("OnLoadFail: '" + engine::LogText::Quote(text) + "'");
    RequestNewAdAfter(_mobileStoreConfig.Kidoz_waitLoadAfterErrorSeconds);
}

void KidozReward::OnNoOffers(const std::string& text) { ScriptLog("OnNoOffers: '" + engine::LogText::Quote(text) + "'"); }

}  // namespace ads
