#pragma once
// The Kidoz ad network: banner, interstitial and rewarded video through the Kidoz plugin. Waits
// for a network connection (no consent wait), starts the plugin once per process with the
// publisher's credentials, then starts the format scripts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/IAdsImplementation.h"
#include "ads/networks/InternetWait.h"
#include "ads/networks/kidoz/KidozBanner.h"
#include "ads/networks/kidoz/KidozInterstitial.h"
#include "ads/networks/kidoz/KidozReward.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "shell/config/AppConfig.h"
#include "shell/config/MobileStoreConfig.h"

namespace engine {
class DiContainer;
}
namespace shell {
class GlobalRoutinePlayer;
class IMainThreadExecutor;
}  // namespace shell

namespace ads {

class KidozImplementation final : public IAdsImplementation {
public:
    enum class InitState { NotStarted = 0, Started = 1, Finished = 2 };

    explicit KidozImplementation(engine::DiContainer& container);
    ~KidozImplementation() override;

    std::string ImplId() const override { return "Kidoz"; }
    std::string Description() const override { return "Standalone 8.9.7"; }
    std::string PriorityId() const override { return "kidoz_standalone"; }
    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(RewardCloseCallback closeCallback) override { _reward.Show(std::move(closeCallback)); }
    // Kidoz has no rewarded interstitial: throws std::logic_error (never reported ready).
    void ShowRewardedInterstitial(RewardCloseCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override { _interstitial.Show(std::move(closeCallback)); }
    // No app-open format: answers at once.
    void ShowAppOpen(CloseCallback closeCallback) override { InvokeIfSet(closeCallback); }
    void ShowBanner() override { _banner.Show(); }
    void HideBanner() override { _banner.Hide(); }
    engine::Vector2 GetBannerSize() const override { return _banner.GetBannerSize(); }
    bool AppOpen_IsPaused() const override { return false; }
    void SetAppOpen_IsPaused(bool) override {}
    bool IsReadyForShow(AdsType adsType) const override;
    bool IsExecutionNow(AdsType adsType) const override;
    void Dispose() override;

    // Starts the plugin; throws std::runtime_error "Kidoz init error!" when it was started before
    // in this process.
    void InitKidoz(std::function<void()> onFinish);
    void OnInitSucces(const std::string& value);
    void OnInitError(const std::string& message);

    // Class-wide: the plugin starts once per process.
    static InitState State();
    // Tests only: as in a fresh process.
    static void ResetStateForTests();
    // The scripts in use, in their order (tests and the debug panel).
    const std::vector<BaseAdScript*>& Scripts() const { return _ads; }

private:
    void InitAds(const std::vector<AdsType>& adsTypes);
    void WaitForInternetReachability(std::function<void()> onFinish);
    void DetachStartHandlers();

    KidozBanner _banner;
    KidozInterstitial _interstitial;
    KidozReward _reward;
    std::vector<BaseAdScript*> _ads;
    engine::DiContainer* _diContainer = nullptr;
    engine::Handle<engine::Component> _globalRoutinePlayer;
    shell::IMainThreadExecutor* _mainThreadExecutor = nullptr;
    shell::AppConfig _appConfig;
    shell::MobileStoreConfig _mobileStoreConfig;
    bool _isInitedAready = false;
    std::function<void()> _onFinish;
    InternetWait _waitForInternet;
    std::vector<std::function<void()>> _detachStart;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    static InitState _state;
};

}  // namespace ads
