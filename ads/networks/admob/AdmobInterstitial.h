/*
 * Connects the SDK's interstitial calls to the shared full-screen script, which decides when to
 * load, show and destroy the ad held here.
 */
#pragma once
#include <memory>
#include <string>

#include "ads/networks/admob/internal/AdmobFullScreenScript.h"
#include "sdk/gma/InterstitialAd.h"

namespace ads {

// AdMob interstitials: the close is reported at once and the next ad loads after
// Admob_waitLoadAfterNormalSeconds.
class AdmobInterstitial final : public internal::AdmobFullScreenScript<sdk::gma::InterstitialAd, CloseCallback> {
public:
    AdmobInterstitial() : AdmobFullScreenScript(AdsType::Interstitial) {}

protected:
    std::string Name() const override { return "Admob - Interstitial"; }
    std::string UnitId() const override { return _mobileStoreConfig.Admob_idInterstitial; }
    void LoadSdkAd(const std::string& adUnitId, const sdk::gma::AdRequest& request, LoadCallback callback) override {
        sdk::gma::InterstitialAd::Load(adUnitId, request, std::move(callback));
    }
    // The base's Show calls this after IsReadyToShow, so an ad is held at this point.
    void ShowAd() override { _interstitialAd->Show(); }
    // The base stores, subscribes to and resets the ad through this reference, so it must name the
    // field itself and not a copy.
    std::shared_ptr<sdk::gma::InterstitialAd>& HeldAd() override { return _interstitialAd; }
    const std::shared_ptr<sdk::gma::InterstitialAd>& HeldAd() const override { return _interstitialAd; }
    void OnClosed() override;

private:
    std::shared_ptr<sdk::gma::InterstitialAd> _interstitialAd;
};

}  // namespace ads
