/*
 * Shows the ad with a reward callback and, on close, reports the reward flag as it stands at that
 * moment. ShowAd clears the flag first, so a reward from an earlier show does not carry over.
 */
#include "ads/networks/admob/AdmobRewardedInterstitial.h"

namespace ads {

void AdmobRewardedInterstitial::ShowAd() {
    _isPlayerEarnReward = false;
    auto post = Poster();
    _rewardedInterstitialAd->Show([this, post](sdk::gma::Reward reward) {
        // Any thread.
        post([this, reward] { OnEarnedReward(reward); });
    });
}

void AdmobRewardedInterstitial::OnEarnedReward(const sdk::gma::Reward&) {
    ScriptLog("OnEarnedReward ");
    _isPlayerEarnReward = true;
}

void AdmobRewardedInterstitial::OnClosed() {
    if (!EndShow()) return;
    ScriptLog(std::string("OnClosed: gain=") + (_isPlayerEarnReward ? "True" : "False"));
    _isShowing = false;
    InvokeIfSet(_onClose, _isPlayerEarnReward);
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds);
}

}  // namespace ads
