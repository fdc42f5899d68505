#pragma once
// A network adapter's wait before its SDK may start (a connection, consent): polls a condition on
// the routine player every `timeDelay` seconds of real time for as long as it holds, without limit
// and without a log line, then runs the completion. The poll stops with this object.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace ads {

class PollingWait {
public:
    // `isNeedWait` is true while the wait must go on; `timeDelay` in seconds of real time; `owner`
    // names the adapter in the error line when there is no routine player.
    PollingWait(std::function<bool()> isNeedWait, float timeDelay, std::string owner);
    PollingWait(const PollingWait&) = delete;
    PollingWait& operator=(const PollingWait&) = delete;
    virtual ~PollingWait() { Stop(); }

    // Starts polling on `routinePlayer`; a wait already running drops the new `onFinish`. When the
    // condition is already false, `onFinish` runs before Wait returns (inside the routine's first
    // step, so that what it throws ends the routine, not the caller). Without a player the
    // completion runs only if the condition is already false; otherwise an error line.
    void Wait(engine::Handle<engine::Component> routinePlayer, std::function<void()> onFinish);
    bool IsWaiting() const { return _isWaiting; }
    void Stop();

private:
    engine::Routine Poll(std::function<void()> onFinish);

    std::function<bool()> _isNeedWait;
    float _timeDelay;
    std::string _owner;
    engine::RoutineHandle _waitRoutine;
    engine::Handle<engine::Component> _player;  // where _waitRoutine runs
    bool _isWaiting = false;                    // set before the routine's first step, which may finish it
};

// The wait for a connection: while the platform reports the internet as not reachable, checked
// every half second.
class InternetWait final : public PollingWait {
public:
    static constexpr float CHECK_SECONDS = 0.5f;  // real time
    explicit InternetWait(std::string owner);
    static bool InternetUnreachable();
};

}  // namespace ads
