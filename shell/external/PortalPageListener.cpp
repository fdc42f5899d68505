/*
 * Holds the game under three separate keys and tells the page when play starts or stops. Page
 * commands and the application's focus event add or drop a hold, each keyed by the address of a
 * member. The game's own reports, combined with the portal ad hold, give one gameplay state. That
 * state is sent only while listening, which Initialize starts, and only when it differs from the
 * last one sent.
 */
#include "shell/external/PortalPageListener.h"

#include "engine/core/Handle.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "shell/config/TargetStore.h"
#include "shell/runtime/ApplicationEventService.h"

namespace shell {

bool PortalPageListener::IsWebPortalStore(StoreId store) {
    return store == StoreId::STORE_YANDEX || store == StoreId::STORE_CRAZY || store == StoreId::STORE_PIX ||
           store == StoreId::STORE_DISTRIBUTION;
}

PortalPageListener::PortalPageListener() : pageHosted(IsWebPortalStore(TargetStore::StoreId())) {}

void PortalPageListener::Reflect(engine::ClassBuilder<PortalPageListener>& b) {
    b.Inject("_externalCmdsService", &PortalPageListener::_externalCmdsService);
}

void PortalPageListener::Initialize() {
    // The flag keeps a second call from subscribing twice; OnDestroy resets it.
    if (!IsPageHosted() || _listening) return;
    _listening = true;
    // The channel may outlive this listener or go first when the scene ends, so this never
    // unsubscribes; a handle makes the listener a no-op once this is gone.
    engine::Handle<PortalPageListener> self(this);
    _externalCmdsService->SubscribeOnExternalCmdRecieved([self](ExternalRecieveCmdId id, const std::string& argument) {
        if (PortalPageListener* listener = self.Get()) listener->OnCmd(id, argument);
    });
    // A hidden tab or a blurred window, as the platform reports it; the page's own watcher says
    // the same through UnFocus / Focused, and either one holds the game.
    _appFocusListener = ApplicationEventService::OnAppFocus().AddListener([this](bool hasFocus) {
        if (hasFocus)
            Release(&_appFocusHold);
        else
            Hold(&_appFocusHold);
    });
    _externalCmdsService->Send(ExternalSendingCmdId::ExecuteFocusWatcher);
    // Nothing has been reported yet, so this sends GamePlayStop even though _gamePlayStarted is
    // already false. It needs _listening set above, or it would return at once.
    UpdateGamePlay();
    // The channel keeps this callback, so it touches no member of the listener.
    _externalCmdsService->GetCurrentLang([](const std::string& language) { engine::Localization::SetLanguage(language); });
}

// Compares the state before and after, so only the first hold is logged: losing focus during an ad
// adds a second key and no line.
void PortalPageListener::Hold(const void* reason) {
    const bool was = _suspension.IsHeld();
    _suspension.Hold(reason);
    if (!was && _suspension.IsHeld()) engine::Log::Info(HELD_LINE);
}

void PortalPageListener::Release(const void* reason) {
    const bool was = _suspension.IsHeld();
    _suspension.Release(reason);
    if (was && !_suspension.IsHeld()) engine::Log::Info(RELEASED_LINE);
}

void PortalPageListener::OnDestroy() {
    ApplicationEventService::OnAppFocus().RemoveListener(_appFocusListener);
    _listening = false;
    // Drops the remaining holds directly, so RELEASED_LINE is not logged here.
    _suspension.ReleaseAll();
}

void PortalPageListener::OnCmd(ExternalRecieveCmdId id, const std::string& argument) {
    switch (id) {
        case ExternalRecieveCmdId::UnFocus:
            Hold(&_pageFocusHold);
            break;
        case ExternalRecieveCmdId::Focused:
            Release(&_pageFocusHold);
            break;
        case ExternalRecieveCmdId::SetCurrentLanguage:
            // Asked or not; the answer to our own question arrives here too and changes nothing twice.
            engine::Localization::SetLanguage(argument);
            break;
        case ExternalRecieveCmdId::OnAdsInterstitialOpen:
        case ExternalRecieveCmdId::OnAdsRewardOpen:
            // Interstitial and rewarded ads share one key, so the end of either kind lets go of
            // it.
            Hold(&_portalAdHold);
            UpdateGamePlay();
            break;
        case ExternalRecieveCmdId::OnAdsInterstitialClose:
        case ExternalRecieveCmdId::OnAdsInterstitialFailed:
        case ExternalRecieveCmdId::OnAdsRewardClose:
        case ExternalRecieveCmdId::OnAdsRewardFailed:
            OnPortalAdEnded();
            break;
        default:
            break;
    }
}

void PortalPageListener::OnPortalAdEnded() {
    // Must come before the update, which reads this hold to decide whether play has started.
    Release(&_portalAdHold);
    UpdateGamePlay();
}

void PortalPageListener::SetGamePlayable(bool playable) {
    _gamePlayable = playable;
    UpdateGamePlay();
}

void PortalPageListener::SetFullscreenAdShowing(bool showing) {
    const bool ended = _fullscreenAdShowing && !showing;
    _fullscreenAdShowing = showing;
    // Only the step from showing to not showing ends a portal ad. Repeated false reports leave its
    // hold alone, so a portal ad that was never seen as full-screen waits for the page's own close
    // or failure command.
    if (ended && IsPortalAdShowing()) {
        OnPortalAdEnded();
        return;
    }
    UpdateGamePlay();
}

void PortalPageListener::UpdateGamePlay() {
    if (!_listening) return;
    // Focus is left out: a hidden tab holds the game but sends no GamePlayStop. With a playable
    // game, an ad opening gives Stop and its end gives Start.
    const bool started = _gamePlayable && !_fullscreenAdShowing && !IsPortalAdShowing();
    if (_gamePlayReported && started == _gamePlayStarted) return;
    _gamePlayReported = true;
    _gamePlayStarted = started;
    _externalCmdsService->Send(started ? ExternalSendingCmdId::GamePlayStart : ExternalSendingCmdId::GamePlayStop);
}

void PortalPageListener::GetRateAvailiableState(std::function<void(bool)> result) {
    // Without a hosting page the callback is dropped and never called.
    if (IsPageHosted()) _externalCmdsService->GetRateAvailiableState(std::move(result));
}

void PortalPageListener::ShowRateNative() {
    if (IsPageHosted()) _externalCmdsService->ShowRateNativeDialog();
}

}  // namespace shell
