#pragma once
// A network adapter's wait for a connection: runs an action once the platform reports the internet
// reachable, at once when it already is, otherwise from a routine that checks every half second of
// real time, without limit. The routine stops with this object.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace ads {

class InternetWait {
public:
    InternetWait() = default;
    InternetWait(const InternetWait&) = delete;
    InternetWait& operator=(const InternetWait&) = delete;
    ~InternetWait() { Stop(); }

    // While a wait runs, a new action is dropped. Without a player, `owner` names the adapter in
    // the error line and nothing runs.
    void Start(engine::Handle<engine::Component> player, std::function<void()> onFinish, std::string_view owner);
    void Stop();

private:
    engine::Routine Run(std::function<void()> onFinish);

    engine::Handle<engine::Component> _player;
    engine::RoutineHandle _routine;
};

}  // namespace ads
