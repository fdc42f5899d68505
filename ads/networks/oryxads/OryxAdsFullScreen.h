#pragma once
// The OryxAds interstitial and rewarded scripts, one pattern for both: each is the SDK's load
// listener of its placement and gives every show a listener of its own, so that what the SDK
// reports of a show (a completion after a failure, a second close) answers that show and never a
// later one; readiness is the loaded flag; a close reloads after a second and a failure after the
// error delay.
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/AdCallbacks.h"
#include "ads/networks/NetworkAdScript.h"
#include "sdk/oryxads/OryxAdsTypes.h"

namespace ads {

class OryxAdsFullScreen : public NetworkAdScript, public sdk::oryxads::ILoadListener {
public:
    ~OryxAdsFullScreen() override;

    void Init(engine::Handle<engine::Component> routinePlayer, shell::IMainThreadExecutor* mainThreadExecutor,
              const shell::AppConfig& appConfig) override;
    bool IsReadyToShow() const override { return _isLoaded; }
    bool IsExecutingNow() const override { return _isShowing; }
    void Dispose() override {}
    void LoadAd() override;

    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, sdk::oryxads::LoadError error,
                          const std::string& message) override;

protected:
    OryxAdsFullScreen(AdsType adsType, std::string scriptName) : NetworkAdScript(adsType), _name(std::move(scriptName)) {}
    // Starts a show of the loaded ad (IsReadyToShow), with its own listener. The derived Show
    // keeps its callback before calling it.
    void StartShow();
    virtual std::string PlacementId() const = 0;
    // The close of the current show on the main thread; `state` says whether it was watched to
    // the end.
    virtual void Closed(sdk::oryxads::ShowCompletionState state) = 0;
    virtual void FailedToOpen() = 0;

    bool _isShowing = false;
    bool _isLoaded = false;

private:
    class ShowListener;
    // Main thread; `show` is the show the SDK reported on.
    void OnShowStart(const AnswerOnce& show);
    void OnShowComplete(const AnswerOnce& show, sdk::oryxads::ShowCompletionState state);
    void OnShowFailure(const AnswerOnce& show, const std::string& text);

    std::string _name;
    // Every show's listener, kept for the script's life: the SDK may report on any of them late.
    std::vector<std::shared_ptr<ShowListener>> _showListeners;
};

}  // namespace ads
