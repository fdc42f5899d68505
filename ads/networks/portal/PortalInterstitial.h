#pragma once
#include "ads/contracts/AdCallbacks.h"
#include "ads/networks/portal/PortalFullScreen.h"

namespace ads {

// The portal's interstitial: ShowAdsInterstitial, answered by OnAdsInterstitialOpen, Close or Failed.
class PortalInterstitial final : public PortalFullScreen {
public:
    PortalInterstitial()
        : PortalFullScreen(AdsType::Interstitial, "Portal - Interstitial",
                           {shell::ExternalSendingCmdId::ShowAdsInterstitial,
                            shell::ExternalRecieveCmdId::OnAdsInterstitialOpen,
                            shell::ExternalRecieveCmdId::OnAdsInterstitialClose,
                            shell::ExternalRecieveCmdId::OnAdsInterstitialFailed}) {}
    // Nothing when not ready; the callback then is not called.
    void Show(CloseCallback closeCallback);

private:
    void Answer(bool closed) override;

    CloseCallback _callOnClose;
};

}  // namespace ads
