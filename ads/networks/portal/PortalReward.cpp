/*
 * Pays the player only when the reward command and then a close arrive within one show.
 */
#include "ads/networks/portal/PortalReward.h"

namespace ads {

void PortalReward::Show(RewardCloseCallback closeCallback) {
    // Kept so that a refused Show can put them back: a second call during a running ad must not
    // lose the first caller's callback or a reward already earned.
    RewardCloseCallback previous = std::move(_callOnClose);
    const bool previousEarned = _isPlayerEarnReward;
    _callOnClose = std::move(closeCallback);
    _isPlayerEarnReward = false;
    if (StartShow()) return;
    _callOnClose = std::move(previous);
    _isPlayerEarnReward = previousEarned;
}

void PortalReward::OnShowCmd(shell::ExternalRecieveCmdId id) {
    if (id != shell::ExternalRecieveCmdId::OnAdsRewardRecieved) return;
    ScriptLog("OnRewarded");
    _isPlayerEarnReward = true;
}

void PortalReward::Answer(bool closed) {
    const bool earned = closed && _isPlayerEarnReward;
    ScriptLog("HandleOnClose: gain=" + BoolText(earned));
    _isPlayerEarnReward = false;
    RewardCloseCallback callback = std::move(_callOnClose);
    _callOnClose = nullptr;
    InvokeIfSet(callback, earned);
}

}  // namespace ads
