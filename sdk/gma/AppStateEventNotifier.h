#pragma once
// Raises AppStateChanged when the app goes to the background and when it comes back (the
// platform's focus, polled once per frame by the simulated world from the first subscription
// on), on AdMob's app-open thread.
#include "sdk/gma/GmaTypes.h"
#include "engine/core/Event.h"

namespace sdk::gma {

class AppStateEventNotifier {
public:
    // The SDK's event; subscribing starts the watch of the focus.
    class AppStateEvent : public engine::LockedEvent<AppState> {
    public:
        int AddListener(Listener listener);
    };
    static AppStateEvent AppStateChanged;
};

}  // namespace sdk::gma
