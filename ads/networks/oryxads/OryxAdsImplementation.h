#pragma once
// The OryxAds video network: banner, interstitial and rewarded video through the OryxAds SDK.
// Waits for a network connection, starts the SDK once per process, and completes the start once,
// on the listener's call or on the per-frame poll of the SDK's started state, whichever is first.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/networks/NetworkAdapter.h"
#include "ads/networks/oryxads/OryxAdsBanner.h"
#include "ads/networks/oryxads/OryxAdsInterstitial.h"
#include "ads/networks/oryxads/OryxAdsReward.h"
#include "engine/core/Routine.h"
#include "sdk/oryxads/OryxAdsTypes.h"

namespace ads {

class OryxAdsImplementation final : public NetworkAdapter, public sdk::oryxads::IInitializationListener {
public:
    using InitState = NetworkAdapter::InitState;

    explicit OryxAdsImplementation(engine::DiContainer& container);
    ~OryxAdsImplementation() override;

    std::string ImplId() const override { return "OryxAds"; }
    std::string Description() const override;
    std::string PriorityId() const override { return "oryxads_standalone"; }
    void ShowReward(RewardCloseCallback closeCallback) override { _reward.Show(std::move(closeCallback)); }
    // OryxAds has no rewarded interstitial: throws std::logic_error (never reported ready).
    void ShowRewardedInterstitial(RewardCloseCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override { _interstitial.Show(std::move(closeCallback)); }
    void ShowBanner() override { _banner.Show(); }
    void HideBanner() override { _banner.Hide(); }
    engine::Vector2 GetBannerSize() const override { return _banner.GetBannerSize(); }

    // Starts the SDK; throws std::runtime_error "OryxAds init error!" when it was started before
    // in this process.
    void InitOryxAds(std::function<void()> onFinish);
    // The SDK's listener; any thread.
    void OnInitializationComplete() override;
    void OnInitializationFailed(sdk::oryxads::InitializationError error, const std::string& message) override;

    static InitState State() { return _state; }

private:
    std::vector<BaseAdScript*> AllScripts() override { return {&_interstitial, &_reward, &_banner}; }
    void StartSdk() override;
    engine::Routine WaitInit();
    // The start's completion, on the main thread; once.
    void CompleteStartOnMain();
    void StopWaitInit();

    OryxAdsInterstitial _interstitial;
    OryxAdsBanner _banner;
    OryxAdsReward _reward;
    mutable std::optional<std::string> _version_val;
    std::function<void()> _onFinish;
    engine::RoutineHandle _waitInitRoutine;

    // Process-wide: one start of the SDK per run; the process context brings it back to NotStarted.
    static inline InitState _state = InitState::NotStarted;
    static const bool _stateRegistered;
};

}  // namespace ads
