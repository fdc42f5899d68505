/*
 * Asks for an app-open ad when the app returns to the foreground. The SDK's state event arrives on
 * any thread and is posted to OnAppStateChanged on the main thread, which raises OnAppOpenRequest
 * if an ad is ready and shows aren't paused. After a show closes, OnClosed answers the caller,
 * releases the ad and schedules the next load.
 */
#include "ads/networks/admob/AdmobAppOpen.h"

#include <fmt/format.h>

namespace ads {
namespace {

const char* StateName(sdk::gma::AppState state) {
    return state == sdk::gma::AppState::Foreground ? "Foreground" : "Background";
}

// The SDK knows only the two screen shapes.
engine::ScreenOrientation SdkOrientation(shell::ScreenOrientation orientation) {
    // Both landscape values become Landscape; any other value falls to Portrait.
    switch (orientation) {
        case shell::ScreenOrientation::LandscapeLeft:
        case shell::ScreenOrientation::LandscapeRight: return engine::ScreenOrientation::Landscape;
        default: return engine::ScreenOrientation::Portrait;
    }
}

}  // namespace

AdmobAppOpen::~AdmobAppOpen() { Unsubscribe(); }

void AdmobAppOpen::LoadSdkAd(const std::string& adUnitId, const sdk::gma::AdRequest& request, LoadCallback callback) {
    sdk::gma::AppOpenAd::Load(adUnitId, SdkOrientation(_mobileStoreConfig.Admob_appOpenOrientation), request,
                              std::move(callback));
}

void AdmobAppOpen::AfterInit() {
    auto post = Poster();
    _appStateListener = sdk::gma::AppStateEventNotifier::AppStateChanged.AddListener([this, post](sdk::gma::AppState state) {
        // Any thread.
        post([this, state] { OnAppStateChanged(state); });
    });
}

void AdmobAppOpen::Dispose() {
    if (_initialised && _mobileStoreConfig.Admob_useAppOpen) Unsubscribe();
}

void AdmobAppOpen::Unsubscribe() {
    // Zero means no listener is held, so the destructor may call this after Dispose has already
    // removed it.
    if (_appStateListener == 0) return;
    sdk::gma::AppStateEventNotifier::AppStateChanged.RemoveListener(_appStateListener);
    _appStateListener = 0;
}

void AdmobAppOpen::OnClosed() {
    // Only the first close or failure of a show passes, so a repeated close can't answer the
    // caller or schedule a reload again.
    if (!EndShow()) return;
    ScriptLog("OnClosed");
    _isShowing = false;
    InvokeIfSet(_onClose);
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds);
}

void AdmobAppOpen::OnAppStateChanged(sdk::gma::AppState state) {
    const char* name = StateName(state);
    if (state != sdk::gma::AppState::Foreground) {
        ScriptLog(fmt::format("App State is '{}' - no actions", name));
        return;
    }
    // Pause is tested before readiness, so a loaded ad stays unused and is kept while shows are
    // paused.
    if (_isPaused) {
        ScriptLog(fmt::format("App State is '{}' - PAUSED!", name));
    } else if (IsReadyToShow()) {
        ScriptLog(fmt::format("App State is '{}' - SHOW!", name));
        RequestShow();
    } else {
        ScriptLog(fmt::format("App State is '{}' - NOT LOADED!", name));
    }
}

void AdmobAppOpen::RequestShow() { OnAppOpenRequest.Invoke(); }

}  // namespace ads
