#pragma once
// Kidoz interstitials: loads through the plugin, ready on its ready event, reloads after a close
// or a failed load, and not after "no offers".
#include "ads/contracts/AdCallbacks.h"
#include "ads/networks/NetworkAdScript.h"
#include "shell/config/MobileStoreConfig.h"

namespace ads {

class KidozInterstitial final : public NetworkAdScript {
public:
    KidozInterstitial() : NetworkAdScript(AdsType::Interstitial) {}

    void Init(engine::Handle<engine::Component> routinePlayer, shell::IMainThreadExecutor* mainThreadExecutor,
              const shell::AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded; }
    bool IsExecutingNow() const override { return _isShowing; }
    void Dispose() override { DetachAll(); }
    void LoadAd() override;
    // Nothing when no ad is loaded; the callback then is not called.
    void Show(CloseCallback closeCallback);

private:
    void OnOpened();
    void OnClosed();
    void OnLoaded();
    void OnLoadFail(const std::string& text);
    void OnNoOffers(const std::string& text);

    bool _isShowing = false;
    bool _isLoaded = false;
    CloseCallback _callOnClose;
};

}  // namespace ads
