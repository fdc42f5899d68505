#include "ads/networks/oryxads/OryxAdsReward.h"

namespace ads {

void OryxAdsReward::Show(RewardCloseCallback closeCallback) {
    if (!IsReadyToShow()) return;
    _callOnClose = std::move(closeCallback);
    StartShow();
}

void OryxAdsReward::Closed(sdk::oryxads::ShowCompletionState state) {
    const bool gain = state == sdk::oryxads::ShowCompletionState::COMPLETED;
    ScriptLog("OnClosed: gain=" + BoolText(gain));
    _isShowing = false;
    // Taken, so that a duplicate close from the SDK does not pay out twice.
    RewardCloseCallback callback = std::move(_callOnClose);
    _callOnClose = nullptr;
    InvokeIfSet(callback, gain);
}

void OryxAdsReward::FailedToOpen() {
    RewardCloseCallback callback = std::move(_callOnClose);
    _callOnClose = nullptr;
    InvokeIfSet(callback, false);
}

}  // namespace ads
