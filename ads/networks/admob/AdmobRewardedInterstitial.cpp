/*
 * Shows a rewarded interstitial and settles its result at the close: the reward event sets a flag,
 * and OnClosed hands that flag to the caller before it drops the ad and schedules the next load.
 */
#include "ads/networks/admob/AdmobRewardedInterstitial.h"

namespace ads {

void AdmobRewardedInterstitial::ShowAd() {
    // Cleared for each show, or an earlier show's reward would be reported at this close.
    _isPlayerEarnReward = false;
    // The SDK's reward callback names no show: it is tied to this one here.
    AnswerOnce show = CurrentShow();
    auto post = Poster();
    _rewardedInterstitialAd->Show([this, post, show](sdk::gma::Reward reward) {
        // Any thread.
        post([this, show, reward] { OnEarnedReward(show, reward); });
    });
}

void AdmobRewardedInterstitial::OnEarnedReward(const AnswerOnce& show, const sdk::gma::Reward&) {
    ScriptLog("OnEarnedReward ");
    if (!AwaitsReward(show)) {
        ScriptLog("The reward is of a show already answered: ignored");
        return;
    }
    _isPlayerEarnReward = true;
}

void AdmobRewardedInterstitial::OnClosed() {
    // OnFailedToOpen passes the same gate, so a show it has already ended is not answered again
    // here.
    if (!EndShow()) return;
    ScriptLog("OnClosed: gain=" + BoolText(_isPlayerEarnReward));
    _isShowing = false;
    InvokeIfSet(_onClose, _isPlayerEarnReward);
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds);
}

}  // namespace ads
