/*
 * Passes interstitial loads and shows to the shared full-screen code; the null reward callback
 * makes the show unrewarded.
 */
#include "sdk/gma/InterstitialAd.h"

namespace sdk::gma {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadAs<InterstitialAd>(world::AdFormat::Interstitial, adUnitId, request, "", std::move(callback));
}

void InterstitialAd::Show() { ShowAd(nullptr); }

}  // namespace sdk::gma
