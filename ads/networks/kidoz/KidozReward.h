#pragma once
// Kidoz rewarded videos: as the interstitial, and the close waits up to a quarter of a second of
// real time for a reward event that comes after it.
#include "ads/contracts/AdCallbacks.h"
#include "ads/networks/NetworkAdScript.h"
#include "shell/config/MobileStoreConfig.h"

namespace ads {

class KidozReward final : public NetworkAdScript {
public:
    // How long a close waits for a late reward event, in real seconds.
    static constexpr double LateRewardWaitSeconds = 0.25;

    KidozReward() : NetworkAdScript(AdsType::Reward) {}
    ~KidozReward() override;

    void Init(engine::Handle<engine::Component> routinePlayer, shell::IMainThreadExecutor* mainThreadExecutor,
              const shell::AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded; }
    bool IsExecutingNow() const override { return _isShowing; }
    void Dispose() override { DetachAll(); }
    void LoadAd() override;
    // Nothing when no ad is loaded; the callback then is not called.
    void Show(RewardCloseCallback closeCallback);

private:
    void OnRewardedStarted();
    void OnRewardedDone();
    void OnOpened();
    void OnClosed();
    void OnLoaded();
    void OnLoadFail(const std::string& text);
    void OnNoOffers(const std::string& text);
    void HandleOnClose();
    engine::Routine WaitEarnRewardRoutine(double maxTime, std::function<void()> onEnd);

    bool _isShowing = false;
    bool _isLoaded = false;
    bool _isPlayerEarnReward = false;
    RewardCloseCallback _callOnClose;
    engine::RoutineHandle _waitEarnReward;
};

}  // namespace ads
