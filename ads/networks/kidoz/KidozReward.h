#pragma once
// Kidoz rewarded videos: as the interstitial, and the close waits up to a second of real time for
// a reward event that comes after it.
#include "ads/contracts/AdCallbacks.h"
#include "ads/networks/NetworkAdScript.h"
#include "shell/config/MobileStoreConfig.h"

namespace ads {

class KidozReward final : public NetworkAdScript {
public:
    // How long a close waits for a late reward event, in real seconds. The plugin reports a video
    // watched to the end up to about half a second after its close (0.4 s seen), so AdMob's
    // quarter second would drop rewards the child earned. Waiting longer never pays a skipped
    // video, which raises no reward event at all; it only delays the "no reward" answer, and the
    // wait ends as soon as the reward comes.
    static constexpr double LateRewardWaitSeconds = 1.0;

    KidozReward() : NetworkAdScript(AdsType::Reward) {}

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

    bool _isShowing = false;
    bool _isLoaded = false;
    bool _showSeen = false;  // the current show has opened or closed
    RewardCloseCallback _callOnClose;
};

}  // namespace ads
