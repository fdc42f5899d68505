/*
 * Runs a format script's delayed work and main-thread hand-offs through two borrowed objects, the
 * routine player and the executor. Wait wraps its action in a coroutine and starts it with
 * StartRoutine, so both depend on the player, while CallInMainThread depends on the executor
 * alone. If the one needed is absent, an error is logged and the work is dropped, not queued.
 */
#include "ads/contracts/BaseAdScript.h"

#include <utility>

#include "engine/log/Log.h"

namespace ads {
namespace {

// Both parameters are taken by value so that the coroutine keeps its own copies across the wait,
// after the caller's variables are gone.
engine::Routine WaitRealtime(double seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (action) action();
}

}  // namespace

engine::RoutineHandle BaseAdScript::StartRoutine(engine::Routine routine) {
    engine::Component* player = routinePlayer.Get();
    if (!player) {
        engine::Log::Error(ScriptName() + " - can't start a routine: there is no routine player");
        return {};
    }
    return player->StartRoutine(std::move(routine));
}

void BaseAdScript::StopRoutine(engine::RoutineHandle routine) {
    // A gone player has stopped its routines already.
    if (engine::Component* player = routinePlayer.Get()) player->StopRoutine(routine);
}

engine::RoutineHandle BaseAdScript::Wait(double seconds, std::function<void()> action) {
    return StartRoutine(WaitRealtime(seconds, std::move(action)));
}

void BaseAdScript::CallInMainThread(std::function<void()> action) {
    if (!mainThreadExecutor) {
        engine::Log::Error(ScriptName() +
                           " - can't pass a callback to the main thread: there is no executor");
        return;
    }
    mainThreadExecutor->ExecuteInMainThread(std::move(action));
}

}  // namespace ads
