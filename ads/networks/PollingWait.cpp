/*
 * Polls a condition from a routine and runs a completion once it turns false; InternetWait
 * supplies the connection check. Wait, Poll and Stop share _isWaiting, which tells whether a wait
 * is running even before the routine handle is known.
 */
#include "ads/networks/PollingWait.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace ads {

PollingWait::PollingWait(std::function<bool()> isNeedWait, float timeDelay, std::string owner)
    : _isNeedWait(std::move(isNeedWait)), _timeDelay(timeDelay), _owner(std::move(owner)) {}

void PollingWait::Wait(engine::Handle<engine::Component> routinePlayer, std::function<void()> onFinish) {
    if (_isWaiting) return;
    engine::Component* player = routinePlayer.Get();
    // The condition is tested here only when there is no player; with one, Poll makes the first
    // test itself. An empty condition counts as nothing to wait for.
    if (!player && (!_isNeedWait || !_isNeedWait())) {
        if (onFinish) onFinish();
        return;
    }
    if (!player) {
        engine::Log::Error(_owner + " - can't wait: there is no routine player");
        return;
    }
    _player = routinePlayer;
    _isWaiting = true;
    engine::RoutineHandle handle = player->StartRoutine(Poll(std::move(onFinish)));
    // The first step runs at once and may have finished the wait already.
    if (_isWaiting) _waitRoutine = handle;
}

void PollingWait::Stop() {
    if (engine::Component* player = _player.Get(); player && _isWaiting) player->StopRoutine(_waitRoutine);
    _waitRoutine = {};
    _isWaiting = false;
}

engine::Routine PollingWait::Poll(std::function<void()> onFinish) {
    while (_isNeedWait && _isNeedWait()) co_await engine::WaitForSecondsRealtime(_timeDelay);
    // Reset before the completion, so a Wait called from inside it isn't dropped as a duplicate.
    _isWaiting = false;
    _waitRoutine = {};
    if (onFinish) onFinish();
}

InternetWait::InternetWait(std::string owner) : PollingWait(InternetUnreachable, CHECK_SECONDS, std::move(owner)) {}

bool InternetWait::InternetUnreachable() {
    return engine::Platform::InternetReachability() == engine::NetworkReachability::NotReachable;
}

}  // namespace ads
