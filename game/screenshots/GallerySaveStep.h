#pragma once
// The save step of the dress-up screen's own capture: captures the next frame into a gallery
// album through the screenshot package and waits for the package's report, guarded by a time-out.
// Exactly one of the two callbacks follows a Save, unless another Save or Stop comes first.
// Routines run on the host component.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace game {

class GallerySaveStep {
public:
    static constexpr double SAVE_TIMEOUT_SECONDS = 4;  // game seconds

    // The package's report: the saved file's path, or the reason it was not saved.
    using Reported = std::function<void(bool saved, const std::string& pathOrReason)>;
    // No report within the time-out; a report arriving after it is ignored.
    using TimedOut = std::function<void()>;

    explicit GallerySaveStep(engine::Component& host) : _host(host) {}
    ~GallerySaveStep() { StopListening(); }
    GallerySaveStep(const GallerySaveStep&) = delete;
    GallerySaveStep& operator=(const GallerySaveStep&) = delete;

    void Save(const std::string& album, const std::string& fileName, Reported reported, TimedOut timedOut);
    // Stops hearing the package (as the host goes); a running guard still ends with TimedOut.
    void StopListening();

private:
    engine::Routine TimeoutRoutine();
    void OnReported(bool saved, const std::string& pathOrReason);

    engine::Component& _host;
    Reported _reported;
    TimedOut _timedOut;
    engine::RoutineHandle _timeout;
    bool _awaiting = false;
    engine::ListenerId _savedId = 0;
    engine::ListenerId _failedId = 0;
};

}  // namespace game
