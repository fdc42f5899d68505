#pragma once
// The ads service of a build with no ad adapters: every show is answered at once (no reward, an
// empty close), nothing is ever ready and no banner appears. Format pauses are still kept by
// suspender, with the service's messages, so callers see the same bookkeeping.
#include <map>
#include <set>

#include "ads/contracts/IAdsService.h"

namespace ads {

class AdsServiceWithoutAdapters final : public IAdsService {
public:
    shell::ListenerId SubscribeOnBannerStateUpdated(std::function<void()> callback) override;
    void UnsubscribeOnBannerStateUpdated(shell::ListenerId id) override;
    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(RewardCloseCallback closeCallback) override;
    void ShowRewardedInterstitial(RewardCloseCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override;
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override;
    void HideBanners() override;
    bool IsBannerShowed() const override { return false; }
    bool IsBannerPaused() const override { return _paused.count(AdsType::Banner) > 0; }
    engine::Vector2 GetBannerSize() const override { return {0, 0}; }
    void Pause(AdsType adsType, Suspender suspender) override;
    void Resume(AdsType adsType, Suspender suspender) override;
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(AdsType) const override { return true; }
    bool IsReadyForShow(AdsType) const override { return false; }
    bool IsReadyForShow_RealAd(AdsType) const override { return false; }
    bool IsAnyFullscreenAdsShowing() const override { return false; }

    const std::vector<AdsType>& InitializedTypes() const { return _initialized; }

private:
    shell::Event<> _onBannerStateUpdated;
    std::map<AdsType, std::set<Suspender>> _paused;
    std::vector<AdsType> _initialized;
    const char _bannerGeneralPermission = 0;  // its address is the service's own suspender key
};

}  // namespace ads
