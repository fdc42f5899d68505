#pragma once
// The Kidoz ad network: banner, interstitial and rewarded video through the Kidoz plugin. Waits
// for a network connection (no consent wait), starts the plugin once per process with the
// publisher's credentials, then starts the format scripts.
#include <functional>
#include <string>
#include <vector>

#include "ads/networks/NetworkAdapter.h"
#include "ads/networks/kidoz/KidozBanner.h"
#include "ads/networks/kidoz/KidozInterstitial.h"
#include "ads/networks/kidoz/KidozReward.h"

namespace ads {

class KidozImplementation final : public NetworkAdapter {
public:
    using InitState = NetworkAdapter::InitState;

    explicit KidozImplementation(engine::DiContainer& container);
    ~KidozImplementation() override;

    std::string ImplId() const override { return "Kidoz"; }
    std::string Description() const override { return "Standalone 8.9.7"; }
    std::string PriorityId() const override { return "kidoz_standalone"; }
    void ShowReward(RewardCloseCallback closeCallback) override { _reward.Show(std::move(closeCallback)); }
    // Kidoz has no rewarded interstitial: throws std::logic_error (never reported ready).
    void ShowRewardedInterstitial(RewardCloseCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override { _interstitial.Show(std::move(closeCallback)); }
    void ShowBanner() override { _banner.Show(); }
    void HideBanner() override { _banner.Hide(); }
    engine::Vector2 GetBannerSize() const override { return _banner.GetBannerSize(); }

    // Starts the plugin; throws std::runtime_error "Kidoz init error!" when it was started before
    // in this process.
    void InitKidoz(std::function<void()> onFinish);
    void OnInitSucces(const std::string& value);
    void OnInitError(const std::string& message);

    // Class-wide: the plugin starts once per process.
    static InitState State() { return _state; }

private:
    std::vector<BaseAdScript*> AllScripts() override { return {&_interstitial, &_reward, &_banner}; }
    void StartSdk() override;
    void OnDispose() override { DetachStartHandlers(); }
    void DetachStartHandlers();

    KidozBanner _banner;
    KidozInterstitial _interstitial;
    KidozReward _reward;
    std::function<void()> _onFinish;
    std::vector<std::function<void()>> _detachStart;

    // Process-wide: one start of the SDK per run; the process context brings it back to NotStarted.
    static inline InitState _state = InitState::NotStarted;
    static const bool _stateRegistered;
};

}  // namespace ads
