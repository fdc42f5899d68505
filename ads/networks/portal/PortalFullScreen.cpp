/*
 * Takes one full-screen show at a time from loaded, through showing, to a single answer. StartShow
 * sends the command and starts a timer, OnPageCmd routes the page's replies, and either Ended or
 * TimedOut finishes the show: whichever first gets true from EndShow calls Answer and asks for a
 * reload.
 */
#include "ads/networks/portal/PortalFullScreen.h"

#include "shell/config/TargetStore.h"
#include "shell/external/IExternalCmdsService.h"

namespace ads {

PortalFullScreen::~PortalFullScreen() { StopTimers(); }

void PortalFullScreen::Init(engine::Handle<engine::Component> routinePlayer,
                            shell::IMainThreadExecutor* mainThreadExecutor, const shell::AppConfig& appConfig) {
    auto store = appConfig.MobileStoreConfigs.find(shell::TargetStore::StoreId());
    if (store != appConfig.MobileStoreConfigs.end()) _mobileStoreConfig = store->second;
    StartScript(_name, routinePlayer, mainThreadExecutor);
    LoadAd();
}

void PortalFullScreen::LoadAd() {
    if (_isLoaded) return;
    ScriptLog("LoadAd");
    _isLoaded = true;
}

bool PortalFullScreen::StartShow() {
    if (!IsReadyToShow() || !_channel) return false;
    ScriptLog("Show");
    _isLoaded = false;
    _isShowing = true;
    BeginShow();
    // Started before the send, so a page that replies during Send finds a timer to stop or
    // replace.
    _showTimeout = Wait(NO_REPLY_SECONDS, [this] {
        _showTimeout = {};
        TimedOut();
    });
    _channel->Send(_cmds.show);
    return true;
}

void PortalFullScreen::OnPageCmd(shell::ExternalRecieveCmdId id, const std::string& argument) {
    if (id == _cmds.open) {
        Opened();
    } else if (id == _cmds.close) {
        Ended(true, "OnClosed");
    } else if (id == _cmds.failed) {
        Ended(false, argument.empty() ? "OnFailed" : "OnFailed: '" + argument + "'");
    } else if (!ShowEnded()) {
        OnShowCmd(id);
    }
}

void PortalFullScreen::Opened() {
    if (ShowEnded()) return;
    ScriptLog("OnOpened");
    if (_showTimeout) StopRoutine(_showTimeout);
    // The 8-second wait for a reply gives way to a 180-second limit, counted from the opening.
    _showTimeout = Wait(MAX_SHOW_SECONDS, [this] {
        _showTimeout = {};
        TimedOut();
    });
}

void PortalFullScreen::Ended(bool closed, const std::string& why) {
    if (!EndShow()) {
        // The answer the page still owed for a show that timed out: now the next may start.
        if (_awaitingLateAnswer) {
            ScriptLog(why + " - the late answer of a timed-out show");
            // For example, a close 20 seconds after an unopened show: the time-out at 8 has
            // already answered false, so this close only lifts the block in IsReadyToShow.
            _awaitingLateAnswer = false;
        }
        return;
    }
    ScriptLog(why);
    if (_showTimeout) StopRoutine(_showTimeout);
    _showTimeout = {};
    // Cleared before Answer, so the caller's callback already sees IsExecutingNow as false.
    _isShowing = false;
    Answer(closed);
    RequestNewAdAfter(closed ? RELOAD_AFTER_CLOSE_SECONDS : RELOAD_AFTER_FAILURE_SECONDS);
}

void PortalFullScreen::TimedOut() {
    if (!EndShow()) return;
    ScriptLog("the page did not answer the show in time");
    _isShowing = false;
    _awaitingLateAnswer = true;
    Answer(false);
    RequestNewAdAfter(RELOAD_AFTER_FAILURE_SECONDS);
}

void PortalFullScreen::StopTimers() {
    if (_showTimeout) StopRoutine(_showTimeout);
    _showTimeout = {};
}

}  // namespace ads
