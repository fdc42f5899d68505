#pragma once
// Shows the program's own house ads through the house-ad view: ready for every format it was
// initialised with, so the ads service always has an adapter to fall back on. Last adapter of
// every store's set that has ads. ImplId "BackFill", PriorityId "backfill".
// App-open shows complete at once without showing anything.
#include <optional>
#include <string>
#include <vector>

#include "ads/contracts/IAdsImplementation.h"
#include "shell/runtime/Event.h"

namespace ads {

class CrossPromoAdsView;

class BackFillImplementation : public IAdsImplementation {
public:
    // The view is not owned; it must outlive the adapter (both live with the ads service).
    explicit BackFillImplementation(CrossPromoAdsView* crossPromoAdsView);

    // Subscribe and unsubscribe only; never raised.
    shell::Event<> AppOpen_OnBeforeShow;
    shell::Event<> AppOpen_OnAfterClose;

    std::string ImplId() const override;
    std::string Description() const override;
    std::string PriorityId() const override;
    // Keeps a copy of the list: a format is ready exactly when it is in it.
    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(RewardCloseCallback closeCallback) override;
    void ShowRewardedInterstitial(RewardCloseCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override;
    void ShowAppOpen(CloseCallback closeCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    engine::Vector2 GetBannerSize() const override;
    bool AppOpen_IsPaused() const override;
    void SetAppOpen_IsPaused(bool paused) override;
    bool IsReadyForShow(AdsType adsType) const override;
    bool IsExecutionNow(AdsType adsType) const override;
    void Dispose() override;

private:
    CrossPromoAdsView* _crossPromoAdsView;
    std::optional<std::vector<AdsType>> _initedAdsTypes;  // none before Init
};

}  // namespace ads
