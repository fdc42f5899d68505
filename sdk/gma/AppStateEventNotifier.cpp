#include "sdk/gma/AppStateEventNotifier.h"

#include "engine/platform/Platform.h"
#include "sdk/world/AdWorld.h"

namespace sdk::gma {
namespace {

using world::AdWorld;

// Follows the focus from the first frame after start-up; a new run starts from the focus then.
struct FocusWatch {
    bool known = false;
    bool focused = true;

    FocusWatch() {
        AdWorld::Instance().AddFrameListener([this] { Poll(); });
        AdWorld::Instance().AddRunResetListener([this] { known = false; });
    }
    void Poll() {
        bool now = engine::Platform::HasFocus();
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

}  // namespace

world::SdkEvent<AppState> AppStateEventNotifier::AppStateChanged;

namespace {
// Started with the program, so that every focus change is seen.
FocusWatch g_focusWatch;
}  // namespace

}  // namespace sdk::gma
