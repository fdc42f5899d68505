#pragma once
#include "ads/contracts/AdCallbacks.h"
#include "ads/networks/portal/PortalFullScreen.h"

namespace ads {

// The portal's rewarded ad: ShowAdsReward, answered by OnAdsRewardOpen, OnAdsRewardClose or
// OnAdsRewardFailed. The reward is earned only by an OnAdsRewardRecieved of this show, before
// its close.
class PortalReward final : public PortalFullScreen {
public:
    PortalReward()
        : PortalFullScreen(AdsType::Reward, "Portal - Reward",
                           {shell::ExternalSendingCmdId::ShowAdsReward, shell::ExternalRecieveCmdId::OnAdsRewardOpen,
                            shell::ExternalRecieveCmdId::OnAdsRewardClose,
                            shell::ExternalRecieveCmdId::OnAdsRewardFailed}) {}
    // Nothing when not ready; the callback then is not called.
    void Show(RewardCloseCallback closeCallback);

private:
    void Answer(bool closed) override;
    void OnShowCmd(shell::ExternalRecieveCmdId id) override;

    RewardCloseCallback _callOnClose;
    bool _isPlayerEarnReward = false;
};

}  // namespace ads
