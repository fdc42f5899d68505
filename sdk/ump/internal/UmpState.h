#pragma once
// The UMP stand-in's state of the current run, shared by ConsentInformation and ConsentForm.
#include <mutex>

#include "sdk/ump/UmpTypes.h"
#include "sdk/world/AdWorld.h"

namespace sdk::ump::internal {

struct UmpState {
    std::mutex mutex;
    bool updated = false;        // an information update succeeded in this run
    bool required = false;       // the region of that update asks for consent
    bool formAvailable = false;
    int updates = 0;             // information updates asked for in this run
    int formLoads = 0;           // form loads that could build a form, in this run
    bool formUp = false;         // a form is on screen
};

UmpState& Ump();
sdk::ump::ConsentStatus StatusLocked(UmpState& s, world::StoredConsent stored);
// Tells the inspector the current state.
void NoteConsent();

}  // namespace sdk::ump::internal
