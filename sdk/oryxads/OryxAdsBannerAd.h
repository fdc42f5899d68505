#pragma once
// The OryxAds banner: one at a time, placed at the last position set, drawn across the screen's
// width, 50 dp high (90 dp on screens over 6.5 inches), while shown. Callbacks come on OryxAds'
// banner thread.
#include <functional>
#include <string>

#include "sdk/oryxads/OryxAdsTypes.h"

namespace sdk::oryxads {

class OryxAdsBannerAd {
public:
    static void SetPosition(BannerPosition position);
    // `loaded` or `error` (with a message), once.
    static void Load(const std::string& placementId, std::function<void()> loaded,
                     std::function<void(std::string message)> error);
    // Shows the loaded banner; `shown` follows (nothing happens when none is loaded).
    static void Show(const std::string& placementId, std::function<void()> clicked, std::function<void()> hidden,
                     std::function<void()> shown);
    // Hides it (`hidden` of the show follows); with `destroy` false it stays loaded.
    static void Hide(bool destroy);
};

}  // namespace sdk::oryxads
