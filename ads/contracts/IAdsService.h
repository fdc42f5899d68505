#pragma once
// The mediation service as the game sees it. Main thread only.
#include <functional>
#include <vector>

#include "ads/contracts/AdCallbacks.h"
#include "ads/contracts/AdsType.h"
#include "engine/math/Vector2.h"
#include "shell/runtime/Event.h"

namespace ads {

// Whoever pauses a format: any object's address, used only as a key; resume with the same one.
using Suspender = const void*;

class IAdsService {
public:
    virtual ~IAdsService() = default;

    // Raised whenever a banner was shown, hidden or swapped. An empty callback is not added (id 0).
    virtual shell::ListenerId SubscribeOnBannerStateUpdated(std::function<void()> callback) = 0;
    virtual void UnsubscribeOnBannerStateUpdated(shell::ListenerId id) = 0;
    virtual void Init(const std::vector<AdsType>& adsTypes) = 0;
    virtual void ShowReward(RewardCloseCallback closeCallback) = 0;
    virtual void ShowRewardedInterstitial(RewardCloseCallback closeCallback) = 0;
    virtual void ShowInterstitial(CloseCallback closeCallback) = 0;
    virtual bool IsInterstitialOnCooldown() const = 0;
    virtual void ShowBanners() = 0;
    virtual void HideBanners() = 0;
    virtual bool IsBannerShowed() const = 0;
    virtual bool IsBannerPaused() const = 0;
    // Pixels; zero when no banner is on screen.
    virtual engine::Vector2 GetBannerSize() const = 0;
    virtual void Pause(AdsType adsType, Suspender suspender) = 0;
    virtual void Resume(AdsType adsType, Suspender suspender) = 0;
    virtual bool SupportedInThisPlatform() const = 0;
    virtual bool SupportedInThisPlatform(AdsType adsType) const = 0;
    virtual bool IsReadyForShow(AdsType adsType) const = 0;
    // Counting network adapters only, no house ads.
    virtual bool IsReadyForShow_RealAd(AdsType adsType) const = 0;
    virtual bool IsAnyFullscreenAdsShowing() const = 0;
};

}  // namespace ads
