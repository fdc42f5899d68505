#pragma once
// One ad-network adapter.
//
// Rules every adapter keeps (the ads service relies on them):
// 1. PriorityId is fixed, distinct among one build's adapters and matched exactly against the
//    priority file; ImplId is fixed and not empty.
// 2. Init is called once, with the formats to prepare; only those are prepared. Loading may go on
//    after Init returns; until a format has loaded, IsReadyForShow is false for it. Right after
//    Init the service writes AppOpen_IsPaused.
// 3. IsReadyForShow(t) is true exactly when a show of t now would put an ad on screen; it is
//    asked often and must be cheap and free of side effects.
// 4. A Show... call comes only right after IsReadyForShow said yes; an adapter that is no longer
//    ready may ignore it. An ad that was shown calls its close callback exactly once, on the main
//    thread, after it left the screen (closed, finished or failed while showing); for the
//    rewarded formats the flag is true exactly when the reward was earned.
// 5. IsExecutionNow(t) is true while an ad of t from this adapter is on screen (Banner: visible).
// 6. ShowBanner shows the banner, HideBanner hides it, GetBannerSize is the visible banner's size
//    in pixels (zero when there is none).
// 7. AppOpen_IsPaused is written by the service. An adapter that sees an app-open moment asks
//    through IAppOpenEventDispatcher::DispatchShowEvent and never shows by itself.
// 8. Dispose releases the format scripts (their Dispose) and subscriptions.
// 9. SDK callbacks from other threads go through BaseAdScript::CallInMainThread before they touch
//    adapter state or call a close callback.
#include <string>
#include <vector>

#include "ads/contracts/AdCallbacks.h"
#include "ads/contracts/AdsType.h"
#include "engine/math/Vector2.h"

namespace ads {

class IAdsImplementation {
public:
    virtual ~IAdsImplementation() = default;

    // Short display name for logs and the debug panel ("Admob", "Kidoz", "BackFill", ...).
    virtual std::string ImplId() const = 0;
    // Free text for the debug panel (SDK versions).
    virtual std::string Description() const = 0;
    // The key the priority file names this adapter by ("admob", "kidoz_standalone", ...).
    virtual std::string PriorityId() const = 0;
    virtual void Init(const std::vector<AdsType>& adsTypes) = 0;
    virtual void ShowReward(RewardCloseCallback closeCallback) = 0;
    virtual void ShowRewardedInterstitial(RewardCloseCallback closeCallback) = 0;
    virtual void ShowInterstitial(CloseCallback closeCallback) = 0;
    virtual void ShowAppOpen(CloseCallback closeCallback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Width and height in screen pixels; zero when no banner is visible.
    virtual engine::Vector2 GetBannerSize() const = 0;
    virtual bool AppOpen_IsPaused() const = 0;
    virtual void SetAppOpen_IsPaused(bool paused) = 0;
    virtual bool IsReadyForShow(AdsType adsType) const = 0;
    virtual bool IsExecutionNow(AdsType adsType) const = 0;
    virtual void Dispose() = 0;
};

}  // namespace ads
