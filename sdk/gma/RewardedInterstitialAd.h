#pragma once
// A loaded RewardedInterstitial ad of the Google Mobile Ads stand-in (events and CanShowAd in FullScreenAd).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/gma/internal/FullScreenAd.h"

namespace sdk::gma {

class RewardedInterstitialAd final : public internal::FullScreenAd {
public:
    // Called once, after the world's latency, on AdMob's thread for this format: the ad, or none
    // and the error.
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<LoadAdError> error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    // `onReward` comes when the player has earned the reward (watched to the end), before or after
    // the closed event as the world says.
    void Show(std::function<void(Reward)> onReward);

private:
    friend class internal::FullScreenAd;
    explicit RewardedInterstitialAd(std::string adUnitId) : FullScreenAd(world::AdFormat::RewardedInterstitial, std::move(adUnitId)) {}
};

}  // namespace sdk::gma
