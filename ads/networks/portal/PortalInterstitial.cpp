#include "ads/networks/portal/PortalInterstitial.h"

namespace ads {

void PortalInterstitial::Show(CloseCallback closeCallback) {
    CloseCallback previous = std::move(_callOnClose);
    _callOnClose = std::move(closeCallback);
    if (!StartShow()) _callOnClose = std::move(previous);
}

void PortalInterstitial::Answer(bool) {
    // Taken first: the caller may show again from its callback.
    CloseCallback callback = std::move(_callOnClose);
    _callOnClose = nullptr;
    InvokeIfSet(callback);
}

}  // namespace ads
