#pragma once
// The gate of app-open requests: closed while an app-open ad is up, and for half a second of game
// time after it closed. Main thread only.
#include "ads/contracts/IAppOpenEventDispatcher.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/di/InjectionBuilder.h"
#include "shell/runtime/Event.h"
#include "shell/runtime/GlobalRoutinePlayer.h"

namespace ads {

class AppOpenEventDispatcher final : public IAppOpenEventDispatcher {
public:
    AppOpenEventDispatcher() = default;
    ~AppOpenEventDispatcher() override;
    AppOpenEventDispatcher(const AppOpenEventDispatcher&) = delete;
    AppOpenEventDispatcher& operator=(const AppOpenEventDispatcher&) = delete;

    // Injection step: the player that runs the delayed re-opening.
    void Construct(shell::GlobalRoutinePlayer* routinePlayer);

    shell::ListenerId SubscribeOnOnAppOpenRequestToShow(RequestListener listener) override;
    void UnsubscribeOnOnAppOpenRequestToShow(shell::ListenerId id) override;
    // Raises the event unless the gate is closed; a closed gate drops the request silently.
    void DispatchShowEvent(IAdsImplementation* implementation) override;
    // true: close the gate now; false: open it _unpauseDelay seconds of game time from now.
    void Pause(bool paused) override;

    bool IsPaused() const { return _paused; }

private:
    friend class engine::InjectionBuilder<AppOpenEventDispatcher>;
    static void ReflectInjection(engine::InjectionBuilder<AppOpenEventDispatcher>& b) {
        b.InjectMethod("Construct", &AppOpenEventDispatcher::Construct);
    }
    void CancelReopening();
    engine::Routine Reopen();

    shell::Event<IAdsImplementation*> OnOnAppOpenRequestToShow;
    engine::Handle<shell::GlobalRoutinePlayer> _routinePlayer;
    float _unpauseDelay = 0.5f;  // seconds of game time
    bool _paused = false;
    engine::RoutineHandle _reopening;
};

}  // namespace ads
