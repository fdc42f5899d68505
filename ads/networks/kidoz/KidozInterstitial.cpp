/*
 * Shows one Kidoz interstitial at a time, driven by the plugin's shared events. Init attaches the
 * handlers and asks for the first ad, the ready event raises the loaded flag, and Show spends that
 * flag and keeps the caller's callback. The close event runs the callback and asks for the next ad
 * after a delay, so the cycle repeats without outside help.
 */
#include "ads/networks/kidoz/KidozInterstitial.h"

#include "ads/networks/kidoz/KidozEvents.h"
#include "shell/config/TargetStore.h"

namespace ads {

using sdk::kidoz::Kidoz;

void KidozInterstitial::Init(engine::Handle<engine::Component> routinePlayer,
                             shell::IMainThreadExecutor* mainThreadExecutor, const shell::AppConfig& appConfig) {
    auto store = appConfig.MobileStoreConfigs.find(shell::TargetStore::StoreId());
    // A store with no entry leaves _mobileStoreConfig as it was.
    if (store != appConfig.MobileStoreConfigs.end()) _mobileStoreConfig = store->second;
    StartScript("Kidoz - Interstitial", routinePlayer, mainThreadExecutor);
    auto pass = Poster();
    using kidoz_events::AttachOnMain;
    AddDetach(AttachOnMain(Kidoz::interstitialOpen, pass, [this](const std::string&) { OnOpened(); }));
    AddDetach(AttachOnMain(Kidoz::interstitialClose, pass, [this](const std::string&) { OnClosed(); }));
    AddDetach(AttachOnMain(Kidoz::interstitialReady, pass, [this](const std::string&) { OnLoaded(); }));
    AddDetach(AttachOnMain(Kidoz::interstitialOnLoadFail, pass, [this](const std::string& t) { OnLoadFail(t); }));
    AddDetach(AttachOnMain(Kidoz::interstitialOnNoOffers, pass, [this](const std::string& t) { OnNoOffers(t); }));
    // Comes after the handlers are attached, so that a ready or failed event raised by this first
    // load is not missed.
    LoadAd();
}

void KidozInterstitial::LoadAd() {
    if (_isLoaded) return;
    ScriptLog("LoadAd");
    Kidoz::loadInterstitialAd(false);
}

void KidozInterstitial::Show(CloseCallback closeCallback) {
    if (!_isLoaded) return;
    ScriptLog("Show");
    _callOnClose = std::move(closeCallback);
    // Spent before the plugin is called: a second Show returns at the guard until another ready
    // event.
    _isLoaded = false;
    BeginShow();
    Kidoz::showInterstitial();
}

void KidozInterstitial::OnOpened() {
    // An opened event handled after the close would set _isShowing again, with no further close to
    // clear it.
    if (ShowEnded()) return;
    ScriptLog("OnOpened");
    _isShowing = true;
}

void KidozInterstitial::OnClosed() {
    EndShow();
    ScriptLog("OnClosed");
    _isShowing = false;
    // Taken, so that a duplicate close from the SDK does not call the game twice.
    CloseCallback callback = std::move(_callOnClose);
    _callOnClose = nullptr;
    InvokeIfSet(callback);
    RequestNewAdAfter(_mobileStoreConfig.Kidoz_waitLoadAfterNormalSeconds);
}

void KidozInterstitial::OnLoaded() {
    ScriptLog("OnLoaded");
    _isLoaded = true;
}

void KidozInterstitial::OnLoadFail(const std::string& text) {
    ScriptLog("OnLoadFail: '" + text + "'");
    RequestNewAdAfter(_mobileStoreConfig.Kidoz_waitLoadAfterErrorSeconds);
}

void KidozInterstitial::OnNoOffers(const std::string& text) { ScriptLog("OnNoOffers: '" + text + "'"); }

}  // namespace ads
