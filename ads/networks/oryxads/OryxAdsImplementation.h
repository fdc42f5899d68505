#pragma once
// The OryxAds video network: banner, interstitial and rewarded video through the OryxAds SDK.
// Waits for a network connection, starts the SDK once per process, and completes the start once,
// on the listener's call or on the per-frame poll of the SDK's started state, whichever is first.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/contracts/IAdsImplementation.h"
#include "ads/networks/InternetWait.h"
#include "ads/networks/oryxads/OryxAdsBanner.h"
#include "ads/networks/oryxads/OryxAdsInterstitial.h"
#include "ads/networks/oryxads/OryxAdsReward.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "sdk/oryxads/OryxAdsTypes.h"
#include "shell/config/AppConfig.h"
#include "shell/config/MobileStoreConfig.h"

namespace engine {
class DiContainer;
}
namespace shell {
class IMainThreadExecutor;
}

namespace ads {

class OryxAdsImplementation final : public IAdsImplementation, public sdk::oryxads::IInitializationListener {
public:
    enum class InitState { NotStarted = 0, Started = 1, Finished = 2 };

    explicit OryxAdsImplementation(engine::DiContainer& container);
    ~OryxAdsImplementation() override;

    std::string ImplId() const override { return "OryxAds"; }
    std::string Description() const override;
    std::string PriorityId() const override { return "oryxads_standalone"; }
    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(RewardCloseCallback closeCallback) override { _reward.Show(std::move(closeCallback)); }
    // OryxAds has no rewarded interstitial: throws std::logic_error (never reported ready).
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

    // Starts the SDK; throws std::runtime_error "OryxAds init error!" when it was started before
    // in this process.
    void InitOryxAds(std::function<void()> onFinish);
    // The SDK's listener; any thread.
    void OnInitializationComplete() override;
    void OnInitializationFailed(sdk::oryxads::InitializationError error, const std::string& message) override;

    static InitState State();
    // Tests only: as in a fresh process.
    static void ResetStateForTests();
    const std::vector<BaseAdScript*>& Scripts() const { return _ads; }

private:
    void InitAds(const std::vector<AdsType>& adsTypes);
    void WaitForInternetReachability(std::function<void()> onFinish);
    engine::Routine WaitInit();
    // The start's completion, on the main thread; once.
    void CompleteStart();
    void OnMainThread(std::function<void()> action);

    OryxAdsInterstitial _interstitial;
    OryxAdsBanner _banner;
    OryxAdsReward _reward;
    std::vector<BaseAdScript*> _ads;
    engine::DiContainer* _diContainer = nullptr;
    engine::Handle<engine::Component> _globalRoutinePlayer;
    shell::IMainThreadExecutor* _mainThreadExecutor = nullptr;
    shell::AppConfig _appConfig;
    shell::MobileStoreConfig _mobileStoreConfig;
    mutable std::optional<std::string> _version_val;
    bool _isInitedAready = false;
    std::function<void()> _onFinish;
    engine::RoutineHandle _waitInitRoutine;
    InternetWait _waitForInternet;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    static InitState _state;
};

}  // namespace ads
