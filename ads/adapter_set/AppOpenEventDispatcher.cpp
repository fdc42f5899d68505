/*
 * Forwards app-open requests to the listeners while _paused is false and drops them otherwise.
 * Closing acts at once, whereas opening runs as a routine that waits first. _reopening holds that
 * routine so that the next Pause, or the destructor, can stop it before it writes to this object.
 */
#include "ads/adapter_set/AppOpenEventDispatcher.h"

namespace ads {

AppOpenEventDispatcher::~AppOpenEventDispatcher() { CancelReopening(); }

void AppOpenEventDispatcher::Construct(shell::GlobalRoutinePlayer* routinePlayer) { _routinePlayer = routinePlayer; }

shell::ListenerId AppOpenEventDispatcher::SubscribeOnOnAppOpenRequestToShow(RequestListener listener) {
    return OnOnAppOpenRequestToShow.AddListener(std::move(listener));
}

void AppOpenEventDispatcher::UnsubscribeOnOnAppOpenRequestToShow(shell::ListenerId id) {
    OnOnAppOpenRequestToShow.RemoveListener(id);
}

void AppOpenEventDispatcher::DispatchShowEvent(IAdsImplementation* implementation) {
    if (_paused) return;
    OnOnAppOpenRequestToShow.Invoke(implementation);
}

void AppOpenEventDispatcher::CancelReopening() {
    if (_reopening && _routinePlayer) _routinePlayer->StopRoutine(_reopening);
    _reopening = {};
}

engine::Routine AppOpenEventDispatcher::Reopen() {
    co_await engine::WaitForSeconds(_unpauseDelay);
    // Forgotten before the routine ends, so a later CancelReopening does not try to stop one that
    // has finished.
    _reopening = {};
    _paused = false;
}

void AppOpenEventDispatcher::Pause(bool paused) {
    // Needed in both directions: a Pause(true) 0.3 s after a Pause(false) would otherwise be
    // undone at 0.5 s, and a repeated Pause(false) restarts the full wait.
    CancelReopening();
    if (paused) {
        _paused = true;
        return;
    }
    // Without a player (nothing injected) there is nothing to wait on; open at once.
    if (!_routinePlayer) {
        _paused = false;
        return;
    }
    _reopening = _routinePlayer->StartRoutine(Reopen());
}

}  // namespace ads
