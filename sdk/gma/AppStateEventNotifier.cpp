#include "sdk/gma/AppStateEventNotifier.h"

#include <mutex>

#include "engine/core/ProcessContext.h"
#include "engine/platform/Platform.h"
#include "sdk/world/AdWorld.h"

namespace sdk::gma {
namespace {

using world::AdWorld;

// Follows the focus from its first frame; a new run of the world starts from the focus then.
struct FocusWatch {
    bool known = false;
    bool focused = true;

    void Poll() {
        bool now = engine::Platform::HasFocus();
        // Without this, a focus that differs from the previous run's last one would be raised as a
        // change.
        if (!known) {
            known = true;
            focused = now;
            return;
        }
        if (now == focused) return;
        focused = now;
        AppState state = now ? AppState::Foreground : AppState::Background;
        AdWorld::Instance().Record(std::string("gma.AppStateChanged ") + std::string(world::NameOf(state)));
        AdWorld::Instance().Post(world::AdNetwork::AdMob, world::AdFormat::AppOpen, 0,
                                 [state] { AppStateEventNotifier::AppStateChanged.Invoke(state); });
    }
};

void StartWatch() {
    static std::once_flag once;
    static FocusWatch* watch = nullptr;  // lives for the process, as the world does
    std::call_once(once, [] {
        watch = new FocusWatch;
        watch->focused = engine::Platform::HasFocus();
        // The focus has just been read, so a change before the first poll still raises an event.
        watch->known = true;
        AdWorld::Instance().AddFrameListener([] { watch->Poll(); });
        AdWorld::Instance().AddRunResetListener([] { watch->known = false; });
    });
}

}  // namespace

AppStateEventNotifier::AppStateEvent AppStateEventNotifier::AppStateChanged;

namespace {
// A fresh process has no one listening; the focus watch, once started, stays with the world.
const bool APP_STATE_REGISTERED = engine::ProcessContext::RegisterLayerState(
    "sdk::gma::AppStateEventNotifier", [] { AppStateEventNotifier::AppStateChanged.Clear(); });
}  // namespace

int AppStateEventNotifier::AppStateEvent::AddListener(Listener listener) {
    StartWatch();
    return engine::LockedEvent<AppState>::AddListener(std::move(listener));
}

}  // namespace sdk::gma
