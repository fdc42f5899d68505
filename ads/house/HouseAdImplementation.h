#pragma once
// What the house-ad adapters share: every show goes to the house-ad view, a format is ready
// exactly when Init was given it, and app-open shows complete at once without showing anything.
// The concrete adapters differ in their identity only; the ads service counts every adapter of
// this kind as a house adapter.
#include <optional>
#include <string>
#include <vector>

#include "ads/contracts/IAdsImplementation.h"
#include "shell/runtime/Event.h"

namespace ads {

class CrossPromoAdsView;

class HouseAdImplementation : public IAdsImplementation {
public:
    // Subscribe and unsubscribe only; never raised.
    shell::Event<> AppOpen_OnBeforeShow;
    shell::Event<> AppOpen_OnAfterClose;

    // Keeps a copy of the list: a format is ready exactly when it is in it.
    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(RewardCloseCallback closeCallback) override;
    void ShowRewardedInterstitial(RewardCloseCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override;
    void ShowAppOpen(CloseCallback closeCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    engine::Vector2 GetBannerSize() const override;
    bool AppOpen_IsPaused() const override { return false; }
    void SetAppOpen_IsPaused(bool) override {}
    bool IsReadyForShow(AdsType adsType) const override;
    bool IsExecutionNow(AdsType adsType) const override;
    void Dispose() override {}

protected:
    // The view is not owned; it must outlive the adapter (both live with the ads service).
    explicit HouseAdImplementation(CrossPromoAdsView* crossPromoAdsView) : _crossPromoAdsView(crossPromoAdsView) {}

    CrossPromoAdsView* _crossPromoAdsView;
    std::optional<std::vector<AdsType>> _initedAdsTypes;  // none before Init
};

}  // namespace ads
