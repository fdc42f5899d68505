#pragma once
// An adapter that does nothing: never ready, answers every show at once (rewarded ones with
// false). A concrete dummy supplies only ImplId; its PriorityId is ImplId in lower case + "_dummy".
#include <string>
#include <vector>

#include "ads/contracts/IAdsImplementation.h"
#include "shell/runtime/Event.h"

namespace ads {

class ADummyAdsImplementation : public IAdsImplementation {
public:
    // Subscribe and unsubscribe only; never raised.
    shell::Event<> AppOpen_OnBeforeShow;
    shell::Event<> AppOpen_OnAfterClose;

    std::string Description() const override;  // "DUMMY!"
    std::string PriorityId() const override;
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
    std::string ImplId() const override = 0;

private:
    bool _appOpenIsPaused = false;
};

}  // namespace ads
