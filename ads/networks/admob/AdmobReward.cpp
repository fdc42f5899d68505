/*
 * Joins two separate SDK events, the reward and the close, into one result for the caller. A close
 * after the reward reports at once; a close that comes first starts a routine that watches the
 * reward flag each frame. Both paths end in HandleOnClose.
 */
#include "ads/networks/admob/AdmobReward.h"

#include <fmt/format.h>

#include "engine/core/Time.h"

namespace ads {

AdmobReward::~AdmobReward() {
    if (_waitEarnReward) StopRoutine(_waitEarnReward);
}

void AdmobReward::ShowAd() {
    // Cleared before each show, so an earlier ad's reward cannot count for this one.
    _isPlayerEarnReward = false;
    auto post = Poster();
    _rewardedAd->Show([this, post](sdk::gma::Reward reward) {
        // Any thread.
        post([this, reward] { OnEarnedReward(reward); });
    });
}

void AdmobReward::OnEarnedReward(const sdk::gma::Reward&) {
    ScriptLog("OnEarnedReward ");
    _isPlayerEarnReward = true;
}

void AdmobReward::OnClosed() {
    if (!EndShow()) return;
    ScriptLog(std::string("OnClosed: ") + (_isPlayerEarnReward ? "gained" : "No reward! WAIT!"));
    if (_isPlayerEarnReward) {
        HandleOnClose();
        return;
    }
    if (_waitEarnReward) StopRoutine(_waitEarnReward);
    _waitEarnReward = {};
    _waitEarnReward = StartRoutine(WaitEarnRewardRoutine(LATE_REWARD_WAIT_SECONDS, [this] { HandleOnClose(); }));
}

engine::Routine AdmobReward::WaitEarnRewardRoutine(double maxTime, std::function<void()> onEnd) {
    const double start = engine::Time::RealtimeSinceStartup();
    // A reward 0.1 s after the close ends the loop on the next frame and reports true; with none,
    // the first frame at or past 0.25 s reports false.
    while (!_isPlayerEarnReward && engine::Time::RealtimeSinceStartup() - start < maxTime)
        co_await engine::WaitForNextFrame();
    ScriptLog(fmt::format("Spend time: {}", engine::Time::RealtimeSinceStartup() - start));
    _waitEarnReward = {};
    if (onEnd) onEnd();
}

void AdmobReward::HandleOnClose() {
    ScriptLog(std::string("HandleOnClose: gain=") + (_isPlayerEarnReward ? "True" : "False"));
    _isShowing = false;
    InvokeIfSet(_onClose, _isPlayerEarnReward);
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds);
}

}  // namespace ads
