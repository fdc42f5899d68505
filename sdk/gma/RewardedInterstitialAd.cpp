/*
 * Passes rewarded interstitial loads and shows to the shared full-screen code.
 */
#include "sdk/gma/RewardedInterstitialAd.h"

namespace sdk::gma {

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadAs<RewardedInterstitialAd>(world::AdFormat::RewardedInterstitial, adUnitId, request, "", std::move(callback));
}

// ShowAd tells a rewarded show by a non-null callback, so an empty onReward is replaced by one
// that does nothing.
void RewardedInterstitialAd::Show(std::function<void(Reward)> onReward) { ShowAd(onReward ? std::move(onReward) : [](Reward) {}); }

}  // namespace sdk::gma
