/*
 * Delays an action until the platform reports a connection. Start runs the action directly when
 * the network is reachable and otherwise hands it to a routine on the player. The routine handle
 * doubles as the busy flag that Start tests and Stop clears.
 */
#include "ads/networks/InternetWait.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace ads {
namespace {

constexpr double CheckSeconds = 0.5;

bool Unreachable() {
    return engine::Platform::InternetReachability() == engine::NetworkReachability::NotReachable;
}

}  // namespace

void InternetWait::Start(engine::Handle<engine::Component> player, std::function<void()> onFinish,
                         std::string_view owner) {
    if (_routine) return;
    if (!Unreachable()) {
        if (onFinish) onFinish();
        return;
    }
    engine::Component* component = player.Get();
    if (!component) {
        engine::Log::Error(std::string(owner) + ": no routine player to wait for the network on");
        return;
    }
    _player = player;
    _routine = component->StartRoutine(Run(std::move(onFinish)));
}

void InternetWait::Stop() {
    if (engine::Component* component = _player.Get(); component && _routine) component->StopRoutine(_routine);
    _routine = {};
}

engine::Routine InternetWait::Run(std::function<void()> onFinish) {
    while (Unreachable()) co_await engine::WaitForSecondsRealtime(CheckSeconds);
    // Cleared before the action runs, so the action may call Start again without being taken for a
    // second wait.
    _routine = {};
    if (onFinish) onFinish();
}

}  // namespace ads
