/*
 * Ends an interstitial show once, answering the caller before the ad is destroyed and the next
 * load scheduled.
 */
#include "ads/networks/admob/AdmobInterstitial.h"

namespace ads {

void AdmobInterstitial::OnClosed() {
    if (!EndShow()) return;
    ScriptLog("OnClosed");
    _isShowing = false;
    InvokeIfSet(_onClose);
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds);
}

}  // namespace ads
