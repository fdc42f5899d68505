#pragma once
// The OryxAds interstitial and rewarded scripts, one pattern for both: each is the SDK's load and
// show listener of its placement; readiness is the loaded flag; a close reloads after a second
// and a failure after the error delay.
#include <string>

#include "ads/contracts/AdCallbacks.h"
#include "ads/networks/NetworkAdScript.h"
#include "sdk/oryxads/OryxAdsTypes.h"
#include "shell/config/MobileStoreConfig.h"

namespace ads {

class OryxAdsFullScreen : public NetworkAdScript, public sdk::oryxads::ILoadListener, public sdk::oryxads::IShowListener {
public:
    void Init(engine::Handle<engine::Component> routinePlayer, shell::IMainThreadExecutor* mainThreadExecutor,
              const shell::AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded; }
    bool IsExecutingNow() const override { return _isShowing; }
    void Dispose() override {}
    void LoadAd() override;

    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, sdk::oryxads::LoadError error,
                          const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& placementId, sdk::oryxads::ShowCompletionState state) override;
    void OnShowFailure(const std::string& placementId, sdk::oryxads::ShowError error,
                       const std::string& message) override;

protected:
    OryxAdsFullScreen(AdsType adsType, std::string scriptName) : NetworkAdScript(adsType), _name(std::move(scriptName)) {}
    // Starts the show when loaded; false (nothing done) otherwise.
    bool StartShow();
    virtual std::string PlacementId() const = 0;
    // The close on the main thread: `completed` when watched to the end.
    virtual void Closed(sdk::oryxads::ShowCompletionState state) = 0;
    virtual void FailedToOpen() = 0;

    bool _isShowing = false;
    bool _isLoaded = false;

private:
    std::string _name;
};

}  // namespace ads
