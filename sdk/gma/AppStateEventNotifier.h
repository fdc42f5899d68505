#pragma once
// Raises AppStateChanged when the app goes to the background and when it comes back (the
// platform's focus, polled once per frame by the simulated world), on AdMob's app-open thread.
#include "sdk/gma/GmaTypes.h"
#include "sdk/world/SdkEvent.h"

namespace sdk::gma {

class AppStateEventNotifier {
public:
    static world::SdkEvent<AppState> AppStateChanged;
};

}  // namespace sdk::gma
