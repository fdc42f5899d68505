#pragma once
// The web portal's own ads, through the page that hosts the game (the command channel): the page
// runs the portal's SDK and answers for it. The adapter waits until the page says its SDK has
// started (SdkInited) and is never ready once the page said it did not (SdkIsNotInited).
// Interstitial and rewarded ad are full-screen on the page; the banner sits beside the game.
#include <string>
#include <vector>

#include "ads/networks/NetworkAdapter.h"
#include "ads/networks/PollingWait.h"
#include "ads/networks/portal/PortalBanner.h"
#include "ads/networks/portal/PortalInterstitial.h"
#include "ads/networks/portal/PortalReward.h"
#include "engine/core/Handle.h"
#include "shell/runtime/Event.h"

namespace shell {
class IExternalCmdsService;
}

namespace ads {

class PortalImplementation final : public NetworkAdapter {
public:
    using InitState = NetworkAdapter::InitState;
    // What the page said of its SDK.
    enum class PageSdk { Unknown, Inited, NotInited };
    static constexpr float PAGE_CHECK_SECONDS = 0.25f;  // real time between looks at the page's answer

    // Listens to the channel from now on, so a page that answers early is heard.
    PortalImplementation(engine::DiContainer& container, shell::IExternalCmdsService* channel);
    ~PortalImplementation() override;

    std::string ImplId() const override { return "Portal"; }
    std::string Description() const override { return "Web portal page"; }
    std::string PriorityId() const override { return "portal"; }
    bool IsReadyForShow(AdsType adsType) const override;
    void ShowReward(RewardCloseCallback closeCallback) override { _reward.Show(std::move(closeCallback)); }
    // The portals have no rewarded interstitial: answered at once without a reward (never ready).
    void ShowRewardedInterstitial(RewardCloseCallback closeCallback) override { InvokeIfSet(closeCallback, false); }
    void ShowInterstitial(CloseCallback closeCallback) override { _interstitial.Show(std::move(closeCallback)); }
    void ShowBanner() override { _banner.Show(); }
    void HideBanner() override { _banner.Hide(); }
    engine::Vector2 GetBannerSize() const override { return _banner.GetBannerSize(); }

    PageSdk PageSdkState() const { return _pageSdk; }
    const PortalInterstitial& Interstitial() const { return _interstitial; }
    const PortalReward& Reward() const { return _reward; }

    static InitState State() { return _state; }

private:
    std::vector<BaseAdScript*> AllScripts() override { return {&_interstitial, &_reward, &_banner}; }
    void WaitBeforeStart(std::function<void()> onReady) override;
    void StartSdk() override;
    void OnDispose() override { _waitForPage.Stop(); }
    void OnPageCmd(shell::ExternalRecieveCmdId id, const std::string& argument);

    shell::IExternalCmdsService* _channel = nullptr;
    // The channel's object when it is a component: it may go before this adapter.
    engine::Handle<engine::Component> _channelComponent;
    bool _channelIsComponent = false;
    shell::ListenerId _cmdListener = 0;
    PageSdk _pageSdk = PageSdk::Unknown;
    PollingWait _waitForPage;
    PortalInterstitial _interstitial;
    PortalReward _reward;
    PortalBanner _banner;

    // Process-wide: one start of the SDK per run; the process context brings it back to NotStarted.
    static inline InitState _state = InitState::NotStarted;
    static const bool _stateRegistered;
};

}  // namespace ads
