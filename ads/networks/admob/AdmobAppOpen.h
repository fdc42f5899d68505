#pragma once
// AdMob app-open ads. Loaded only when Admob_useAppOpen is on; when the app comes back to the
// foreground with a loaded ad and shows are not paused, it asks for a show through
// OnAppOpenRequest and never shows by itself.
#include <memory>
#include <string>

#include "ads/networks/admob/internal/AdmobFullScreenScript.h"
#include "sdk/gma/AppOpenAd.h"
#include "sdk/gma/AppStateEventNotifier.h"
#include "shell/runtime/Event.h"

namespace ads {

class AdmobAppOpen final : public internal::AdmobFullScreenScript<sdk::gma::AppOpenAd, CloseCallback> {
public:
    AdmobAppOpen() : AdmobFullScreenScript(AdsType::AppOpen) {}
    ~AdmobAppOpen() override;

    shell::ListenerId SubscribeOnAppOpenRequest(std::function<void()> listener) {
        return OnAppOpenRequest.AddListener(std::move(listener));
    }
    void UnsubscribeOnAppOpenRequest(shell::ListenerId id) { OnAppOpenRequest.RemoveListener(id); }
    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool paused) { _isPaused = paused; }
    void Dispose() override;

protected:
    std::string Name() const override { return "Admob - AppOpen"; }
    std::string UnitId() const override { return _mobileStoreConfig.Admob_idAppopen; }
    void LoadSdkAd(const std::string& adUnitId, const sdk::gma::AdRequest& request, LoadCallback callback) override;
    void ShowAd() override { _appOpenAd->Show(); }
    std::shared_ptr<sdk::gma::AppOpenAd>& HeldAd() override { return _appOpenAd; }
    const std::shared_ptr<sdk::gma::AppOpenAd>& HeldAd() const override { return _appOpenAd; }
    void OnClosed() override;
    bool ShouldStart() const override { return _mobileStoreConfig.Admob_useAppOpen; }
    void AfterInit() override;
    bool FailedToOpenClearsShowing() const override { return false; }

private:
    void RequestShow();
    void OnAppStateChanged(sdk::gma::AppState state);
    void Unsubscribe();

    shell::Event<> OnAppOpenRequest;
    std::shared_ptr<sdk::gma::AppOpenAd> _appOpenAd;
    bool _isPaused = false;
    int _appStateListener = 0;
};

}  // namespace ads
