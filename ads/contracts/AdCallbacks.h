#pragma once
// Callbacks of the ad layer. An empty callback is allowed everywhere and is simply not called.
#include <functional>
#include <utility>

namespace ads {

// The close of an ad without a reward (interstitial, app-open), or any plain notification.
using CloseCallback = std::function<void()>;
// The close of a rewarded ad: true when the user earned the reward.
using RewardCloseCallback = std::function<void(bool rewardEarned)>;

// Calls `callback` when it is set. It is taken by value so that a callback may clear the field
// it came from while it runs.
template <class Callback, class... Args>
void InvokeIfSet(Callback callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace ads
