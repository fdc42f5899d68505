#include "ads/networks/NetworkAdScript.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Time.h"
#include "shell/runtime/PostWhileAlive.h"

namespace ads {

NetworkAdScript::~NetworkAdScript() {
    *_alive = false;
    DetachAll();
    if (_waitForStartLoadRoutine) StopRoutine(_waitForStartLoadRoutine);
    if (_waitEarnReward) StopRoutine(_waitEarnReward);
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
    auto detach = std::move(_detach);
    _detach.clear();
    for (auto& d : detach) d();
}

void NetworkAdScript::RequestNewAdAfter(int timeInSeconds) {
    DestroyAd();
    if (_waitForStartLoadRoutine) return;
    _waitForStartLoadRoutine = Wait(timeInSeconds, [this] {
        _waitForStartLoadRoutine = {};
        LoadAd();
    });
}

void NetworkAdScript::CloseRewarded(double maxWait, std::function<void()> handleOnClose) {
    ScriptLog(std::string("OnClosed: ") + (_isPlayerEarnReward ? "gained" : "No reward! WAIT!"));
    if (_isPlayerEarnReward) {
        if (handleOnClose) handleOnClose();
        return;
    }
    if (_waitEarnReward) StopRoutine(_waitEarnReward);
    _waitEarnReward = {};
    _waitEarnReward = StartRoutine(WaitEarnRewardRoutine(maxWait, std::move(handleOnClose)));
}

engine::Routine NetworkAdScript::WaitEarnRewardRoutine(double maxTime, std::function<void()> onEnd) {
    const double start = engine::Time::RealtimeSinceStartup();
    while (!_isPlayerEarnReward && engine::Time::RealtimeSinceStartup() - start < maxTime)
        co_await engine::WaitForNextFrame();
    ScriptLog(fmt::format("Spend time: {}", engine::Time::RealtimeSinceStartup() - start));
    _waitEarnReward = {};
    if (onEnd) onEnd();
}

}  // namespace ads
