#pragma once
// The AdMob adapter. Init starts a chain that waits for the network, then for UMP consent, then
// starts the Google Mobile Ads SDK once per process and initialises the format scripts asked for.
// Queries and shows go to the script of the format. Main thread only.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ads/contracts/BaseAdScript.h"
#include "ads/contracts/IAdsImplementation.h"
#include "ads/contracts/IAppOpenEventDispatcher.h"
#include "ads/networks/admob/AdmobAppOpen.h"
#include "ads/networks/admob/AdmobBanner.h"
#include "ads/networks/admob/AdmobInterstitial.h"
#include "ads/networks/admob/AdmobReward.h"
#include "ads/networks/admob/AdmobRewardedInterstitial.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "shell/config/AppConfig.h"
#include "shell/runtime/Event.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"

namespace engine {
class DiContainer;
}

namespace ads {

class AdmobImplementation final : public IAdsImplementation {
public:
    // Start state of the SDK, one for the process; it never goes back.
    enum class InitState { NotStarted = 0, Started = 1, Finished = 2 };

    // A wait that polls its condition every `_timeDelay` seconds of real time until it is false.
    class AWaitFor {
    public:
        // Stops a running poll, which refers to this wait.
        virtual ~AWaitFor();
        // Starts polling on `routinePlayer`; a wait already running drops the new `onFinish`.
        // When the condition is already false, `onFinish` runs before Wait returns.
        void Wait(engine::Handle<engine::Component> routinePlayer, std::function<void()> onFinish);
        bool IsWaiting() const { return _isWaiting; }

    protected:
        // `isNeedWait` is true while the wait must go on; `timeDelay` in seconds of real time.
        AWaitFor(std::function<bool()> isNeedWait, float timeDelay);

    private:
        engine::Routine Poll(std::function<void()> onFinish);

        engine::RoutineHandle _waitRoutine;
        engine::Handle<engine::Component> _player;  // where _waitRoutine runs
        bool _isWaiting = false;  // set before the routine's first step, which may finish it
        std::function<bool()> _isNeedWait;
        float _timeDelay;
    };
    // While the platform reports no internet, checked every 0.5 s.
    class WaitForInternetReachability final : public AWaitFor {
    public:
        WaitForInternetReachability();
    };
    // While UMP's consent status is anything but Obtained, checked every 0.5 s.
    class WaitForCanRequestAds final : public AWaitFor {
    public:
        WaitForCanRequestAds();
    };

    // Resolves the configuration provider; no SDK call is made.
    explicit AdmobImplementation(engine::DiContainer& container);
    ~AdmobImplementation() override;
    AdmobImplementation(const AdmobImplementation&) = delete;
    AdmobImplementation& operator=(const AdmobImplementation&) = delete;

    std::string ImplId() const override { return "Admob"; }
    std::string Description() const override { return "AdMob 7.4.1 (OA 3.3.0 + Kidoz 8.9.7)"; }
    std::string PriorityId() const override { return "admob"; }
    void Init(const std::vector<AdsType>& adsTypes) override;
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
    bool IsReadyForShow(AdsType adsType) const override;
    bool IsExecutionNow(AdsType adsType) const override;
    void Dispose() override;

    static InitState State() { return _state; }
    // Tests only: a fresh process.
    static void ResetStateForTests() { _state = InitState::NotStarted; }

private:
    void HandleAppOpenRequest();
    void InitAds(const std::unordered_set<AdsType>& adsTypes);
    // Throws "AdMob init error!" when the SDK was started before in this process.
    void InitAdmob(std::function<void()> onFinish);
    std::vector<const BaseAdScript*> ScriptsOf(AdsType adsType, const char* operation) const;

    AdmobInterstitial _interstitial;
    AdmobReward _reward;
    AdmobRewardedInterstitial _rewardedInterstitial;
    AdmobBanner _banner;
    AdmobAppOpen _appOpen;
    std::vector<BaseAdScript*> _ads;  // the scripts in use; empty until the SDK step
    engine::DiContainer& _diContainer;
    engine::Handle<engine::Component> _globalRoutinePlayer;         // resolved by Init
    shell::IMainThreadExecutor* _mainThreadExecutor = nullptr;      // resolved by Init; not owned
    IAppOpenEventDispatcher* _appOpenEventDispatcher = nullptr;     // resolved by Init; not owned
    shell::AppConfig _appConfig;
    WaitForCanRequestAds canRequestAds;
    WaitForInternetReachability internetReachability;
    shell::ListenerId _appOpenRequestListener = 0;
    // Queued SDK answers check it, so none reaches a destroyed adapter.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    static inline InitState _state = InitState::NotStarted;
};

}  // namespace ads
