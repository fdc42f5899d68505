#pragma once
// A loaded Interstitial ad of the Google Mobile Ads stand-in (events and CanShowAd in FullScreenAd).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/gma/internal/FullScreenAd.h"

namespace sdk::gma {

class InterstitialAd final : public internal::FullScreenAd {
public:
    // Called once, after the world's latency, on AdMob's thread for this format: the ad, or none
    // and the error.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show();

private:
    friend class internal::FullScreenAd;
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(world::AdFormat::Interstitial, std::move(adUnitId)) {}
};

}  // namespace sdk::gma
