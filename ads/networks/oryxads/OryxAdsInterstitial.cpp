#include "ads/networks/oryxads/OryxAdsInterstitial.h"

namespace ads {

void OryxAdsInterstitial::Show(CloseCallback closeCallback) {
    if (!IsReadyToShow()) return;
    _callOnClose = std::move(closeCallback);
    StartShow();
}

void OryxAdsInterstitial::Closed(sdk::oryxads::ShowCompletionState) {
    ScriptLog("OnClosed");
    _isShowing = false;
    // Taken, so that a duplicate close from the SDK does not call the game twice.
    CloseCallback callback = std::move(_callOnClose);
    _callOnClose = nullptr;
    InvokeIfSet(callback);
}

void OryxAdsInterstitial::FailedToOpen() {
    CloseCallback callback = std::move(_callOnClose);
    _callOnClose = nullptr;
    InvokeIfSet(callback);
}

}  // namespace ads
