/*
 * Holds what network scripts share: start-up, posting to the main thread, handler clean-up and
 * delayed reloads. Poster must be called after StartScript, because it copies the executor pointer
 * of that moment.
 */
#include "ads/networks/NetworkAdScript.h"

#include <utility>

#include "shell/runtime/PostWhileAlive.h"

namespace ads {

NetworkAdScript::~NetworkAdScript() {
    *_alive = false;
    DetachAll();
    if (_waitForStartLoadRoutine) StopRoutine(_waitForStartLoadRoutine);
}

void NetworkAdScript::StartScript(const std::string& scriptName, engine::Handle<engine::Component> routinePlayer,
                                  shell::IMainThreadExecutor* mainThreadExecutor) {
    SetScriptName(scriptName);
    ScriptLog("Init");
    SetRoutinePlayer(routinePlayer);
    SetMaintThreadExecutor(mainThreadExecutor);
}

NetworkAdScript::PostToMain NetworkAdScript::Poster() const {
    shell::IMainThreadExecutor* executor = mainThreadExecutor;
    std::weak_ptr<bool> alive = _alive;
    return [executor, alive](std::function<void()> action) {
        shell::PostWhileAlive(executor, alive, std::move(action));
    };
}

void NetworkAdScript::DetachAll() {
    // The list is moved out first, so a repeated DetachAll finds it empty and runs no handler
    // twice.
    auto detach = std::move(_detach);
    _detach.clear();
    for (auto& d : detach) d();
}

void NetworkAdScript::RequestNewAdAfter(int timeInSeconds) {
    DestroyAd();
    if (_waitForStartLoadRoutine) return;
    _waitForStartLoadRoutine = Wait(timeInSeconds, [this] {
        // Cleared before LoadAd, so a load that fails at once can schedule the next one.
        _waitForStartLoadRoutine = {};
        LoadAd();
    });
}

}  // namespace ads
