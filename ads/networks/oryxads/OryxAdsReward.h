#pragma once
#include "ads/networks/oryxads/OryxAdsFullScreen.h"

namespace ads {

// OryxAds rewarded videos (placement OryxAds_idReward): the reward is a close with the completed
// state; there is no separate reward event.
class OryxAdsReward final : public OryxAdsFullScreen {
public:
    OryxAdsReward() : OryxAdsFullScreen(AdsType::Reward, "OryxAds - Reward") {}
    // Nothing when no ad is loaded; the callback then is not called.
    void Show(RewardCloseCallback closeCallback);

private:
    std::string PlacementId() const override { return _mobileStoreConfig.OryxAds_idReward; }
    void Closed(sdk::oryxads::ShowCompletionState state) override;
    void FailedToOpen() override;

    RewardCloseCallback _callOnClose;
};

}  // namespace ads
