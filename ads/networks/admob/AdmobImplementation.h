#pragma once
// The AdMob adapter. Init starts a chain that waits for the network, then for UMP to allow ad
// requests (consent obtained or not required), then
// starts the Google Mobile Ads SDK once per process and initialises the format scripts asked for.
// Queries and shows go to the script of the format. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "ads/contracts/IAppOpenEventDispatcher.h"
#include "ads/networks/NetworkAdapter.h"
#include "ads/networks/PollingWait.h"
#include "ads/networks/admob/AdmobAppOpen.h"
#include "ads/networks/admob/AdmobBanner.h"
#include "ads/networks/admob/AdmobInterstitial.h"
#include "ads/networks/admob/AdmobReward.h"
#include "ads/networks/admob/AdmobRewardedInterstitial.h"
#include "shell/runtime/Event.h"

namespace ads {

class AdmobImplementation final : public NetworkAdapter {
public:
    using InitState = NetworkAdapter::InitState;

    // A wait that polls its condition every `_timeDelay` seconds of real time until it is false.
    class AWaitFor : public PollingWait {
    protected:
        // `isNeedWait` is true while the wait must go on; `timeDelay` in seconds of real time.
        AWaitFor(std::function<bool()> isNeedWait, float timeDelay)
            : PollingWait(std::move(isNeedWait), timeDelay, "AdmobImplementation") {}
    };
    // While the platform reports no internet, checked every 0.5 s.
    class WaitForInternetReachability final : public AWaitFor {
    public:
        WaitForInternetReachability();
    };
    // While UMP says ads may not be requested (consent status Unknown or Required), checked every
    // 0.5 s.
    class WaitForCanRequestAds final : public AWaitFor {
    public:
        WaitForCanRequestAds();
    };

    // Resolves the configuration provider; no SDK call is made.
    explicit AdmobImplementation(engine::DiContainer& container);

    std::string ImplId() const override { return "Admob"; }
    std::string Description() const override { return "AdMob 7.4.1 (OA 3.3.0 + Kidoz 8.9.7)"; }
    std::string PriorityId() const override { return "admob"; }
    void ShowReward(RewardCloseCallback closeCallback) override { _reward.Show(std::move(closeCallback)); }
    void ShowRewardedInterstitial(RewardCloseCallback closeCallback) override {
        _rewardedInterstitial.Show(std::move(closeCallback));
    }
    void ShowInterstitial(CloseCallback closeCallback) override { _interstitial.Show(std::move(closeCallback)); }
    void ShowAppOpen(CloseCallback closeCallback) override { _appOpen.Show(std::move(closeCallback)); }
    void ShowBanner() override { _banner.Show(); }
    void HideBanner() override { _banner.Hide(); }
    engine::Vector2 GetBannerSize() const override { return _banner.GetBannerSize(); }
    bool AppOpen_IsPaused() const override { return _appOpen.IsPaused(); }
    void SetAppOpen_IsPaused(bool paused) override { _appOpen.SetIsPaused(paused); }

    static InitState State() { return _state; }

private:
    std::vector<BaseAdScript*> AllScripts() override {
        return {&_interstitial, &_reward, &_banner, &_rewardedInterstitial, &_appOpen};
    }
    void OnInit() override;
    // Network first, then consent.
    void WaitBeforeStart(std::function<void()> onReady) override;
    void StartSdk() override { InitAdmob([this] { InitScripts(); }); }
    void OnDispose() override;
    void HandleAppOpenRequest();
    // Throws "AdMob init error!" when the SDK was started before in this process.
    void InitAdmob(std::function<void()> onFinish);

    AdmobInterstitial _interstitial;
    AdmobReward _reward;
    AdmobRewardedInterstitial _rewardedInterstitial;
    AdmobBanner _banner;
    AdmobAppOpen _appOpen;
    IAppOpenEventDispatcher* _appOpenEventDispatcher = nullptr;  // resolved by Init; not owned
    WaitForCanRequestAds canRequestAds;
    WaitForInternetReachability internetReachability;
    shell::ListenerId _appOpenRequestListener = 0;

    // Process-wide: one start of the SDK per run; the process context brings it back to NotStarted.
    static inline InitState _state = InitState::NotStarted;
    static const bool _stateRegistered;
};

}  // namespace ads
