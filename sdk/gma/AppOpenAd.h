#pragma once
// A loaded AppOpen ad of the Google Mobile Ads stand-in (events and CanShowAd in FullScreenAd).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/PlatformTypes.h"
#include "sdk/gma/internal/FullScreenAd.h"

namespace sdk::gma {

class AppOpenAd final : public internal::FullScreenAd {
public:
    // Called once, after the world's latency, on AdMob's thread for this format: the ad, or none
    // and the error.
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error)>;
    static void Load(const std::string& adUnitId, engine::ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback callback);
    void Show();

private:
    friend class internal::FullScreenAd;
    explicit AppOpenAd(std::string adUnitId) : FullScreenAd(world::AdFormat::AppOpen, std::move(adUnitId)) {}
};

}  // namespace sdk::gma
