/*
 * Passes rewarded loads and shows to the shared full-screen code.
 */
#include "sdk/gma/RewardedAd.h"

namespace sdk::gma {

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadAs<RewardedAd>(world::AdFormat::Reward, adUnitId, request, "", std::move(callback));
}

// An empty onReward becomes a callback that does nothing, because ShowAd takes a null one to mean
// an unrewarded show.
void RewardedAd::Show(std::function<void(Reward)> onReward) { ShowAd(onReward ? std::move(onReward) : [](Reward) {}); }

}  // namespace sdk::gma
