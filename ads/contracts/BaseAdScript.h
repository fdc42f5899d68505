#pragma once
// Base of one format's script inside a network adapter (for example an adapter's rewarded video).
// Its routines run on the routine player; SDK callbacks reach it through CallInMainThread.
#include <functional>

#include "ads/contracts/AdsType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "shell/config/AppConfig.h"
#include "shell/runtime/BaseLogScript.h"
#include "shell/runtime/IMainThreadExecutor.h"

namespace ads {

class BaseAdScript : public shell::BaseLogScript {
public:
    explicit BaseAdScript(AdsType adsType) : adsType(adsType) {}

    // A derived script names itself, stores the player and the executor (the two setters below),
    // and starts loading.
    virtual void Init(engine::Handle<engine::Component> routinePlayer,
                      shell::IMainThreadExecutor* mainThreadExecutor, const shell::AppConfig& appConfig) = 0;
    // Cheap and free of side effects.
    virtual bool IsReadyToShow() const = 0;
    virtual bool IsExecutingNow() const = 0;
    virtual void Dispose() = 0;

    AdsType GetAdsType() const { return adsType; }

    void SetRoutinePlayer(engine::Handle<engine::Component> player) { routinePlayer = player; }
    // Keeps the executor's cross-thread entry: SDK threads call it after a scene may be gone.
    void SetMaintThreadExecutor(shell::IMainThreadExecutor* executor) {
        mainThreadExecutor = executor ? &executor->CrossThreadEntry() : nullptr;
    }

    // On the routine player; a null handle (and an error line) when there is no player.
    engine::RoutineHandle StartRoutine(engine::Routine routine);
    void StopRoutine(engine::RoutineHandle routine);
    // Runs `action` (when set) after `seconds` of real time, whatever the time scale; stop the
    // returned routine to cancel. Main thread.
    engine::RoutineHandle Wait(double seconds, std::function<void()> action);
    // Any thread: hands `action` to the main-thread executor.
    void CallInMainThread(std::function<void()> action);

protected:
    engine::Handle<engine::Component> routinePlayer;           // not owned
    shell::IMainThreadExecutor* mainThreadExecutor = nullptr;  // not owned
    const AdsType adsType;                                     // the one format this script serves
};

}  // namespace ads
