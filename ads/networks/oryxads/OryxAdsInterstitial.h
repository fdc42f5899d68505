#pragma once
#include "ads/networks/oryxads/OryxAdsFullScreen.h"

namespace ads {

// OryxAds interstitials (placement OryxAds_idInterstitial).
class OryxAdsInterstitial final : public OryxAdsFullScreen {
public:
    OryxAdsInterstitial() : OryxAdsFullScreen(AdsType::Interstitial, "OryxAds - Interstitial") {}
    // Nothing when no ad is loaded; the callback then is not called.
    void Show(CloseCallback closeCallback);

private:
    std::string PlacementId() const override { return _mobileStoreConfig.OryxAds_idInterstitial; }
    void Closed(sdk::oryxads::ShowCompletionState state) override;
    void FailedToOpen() override;

    CloseCallback _callOnClose;
};

}  // namespace ads
