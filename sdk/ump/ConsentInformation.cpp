/*
 * Answers consent questions from two sources: the choice stored by AdWorld and the per-run
 * UmpState behind one mutex. An update works out its result on the calling thread, posts it
 * through AdWorld::PostConsent, and writes the state just before the caller's callback runs. The
 * status is not kept anywhere; it is derived from both sources whenever it is asked for. A new run
 * of the world clears the per-run state through a run-reset listener.
 */
#include "sdk/ump/ConsentInformation.h"

#include <atomic>
#include <mutex>

#include "sdk/ump/ConsentForm.h"
#include "sdk/ump/internal/UmpState.h"
#include "sdk/world/AdWorld.h"

namespace sdk::ump {

using world::AdWorld;
using world::StoredConsent;

namespace internal {

// Built on first use and never deleted, because the listener registered with AdWorld keeps the raw
// pointer.
UmpState& Ump() {
    static UmpState* state = [] {
        auto* s = new UmpState;
        AdWorld::Instance().AddRunResetListener([s] {
            std::lock_guard lock(s->mutex);
            s->updated = false;
            s->required = false;
            s->formAvailable = false;
            s->updates = 0;
            s->formLoads = 0;
            s->formUp = false;
        });
        return s;
    }();
    return *state;
}

// The caller holds s.mutex and passes in the stored choice. After an update, NotRequired wins even
// over a stored choice; before one, a stored choice already gives Obtained.
sdk::ump::ConsentStatus StatusLocked(UmpState& s, StoredConsent stored) {
    if (!s.updated) return stored == StoredConsent::None ? ConsentStatus::Unknown : ConsentStatus::Obtained;
    if (!s.required) return ConsentStatus::NotRequired;
    return stored == StoredConsent::None ? ConsentStatus::Required : ConsentStatus::Obtained;
}

void NoteConsent() {
    UmpState& s = Ump();
    // Fetched before locking, since ConsentStatus() takes the same non-recursive mutex.
    sdk::ump::ConsentStatus status = ConsentInformation::ConsentStatus();
    std::lock_guard lock(s.mutex);
    AdWorld::Instance().NoteConsent(std::string(world::NameOf(status)) +
                                    (s.updated ? "" : " (not updated)") + (s.formAvailable ? ", form available" : ""));
}

}  // namespace internal

using internal::Ump;

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> callback) {
    AdWorld& world = AdWorld::Instance();
    world::ConsentBehaviour b = world.Consent();
    world.Record("ump.ConsentInformation.Update underAge=" + std::string(parameters.TagForUnderAgeOfConsent ? "1" : "0") +
                 " geography=" + std::to_string(static_cast<int>(parameters.ConsentDebugSettings.DebugGeography)));
    int attempt = 0;
    {
        std::lock_guard lock(Ump().mutex);
        // Post-increment numbers attempts from 0: with updateFailures 2, attempts 0 and 1 fail and
        // the third call succeeds.
        attempt = Ump().updates++;
    }
    bool required = b.required;
    if (parameters.ConsentDebugSettings.DebugGeography == DebugGeography::EEA) required = true;
    if (parameters.ConsentDebugSettings.DebugGeography == DebugGeography::NotEEA) required = false;
    // Tagged under the age of consent, UMP asks nothing: no consent is required and no form comes.
    if (parameters.TagForUnderAgeOfConsent) required = false;
    // Unless the world sets it, availability follows the final value of required: forcing EEA in a
    // world that requires nothing gives true for both.
    bool available = parameters.TagForUnderAgeOfConsent ? false : b.formAvailable.value_or(required);
    // The stored choice is read here, on the calling (main) thread, not where the answer comes.
    world.ReadStoredConsent();
    // A failed update leaves the run state as it was, so an earlier success still counts.
    if (attempt < b.updateFailures) {
        FormError error{b.updateError.code, b.updateError.message};
        world.PostConsent(b.latencySeconds, [callback, error] {
            if (callback) callback(error);
        });
        return;
    }
    world.PostConsent(b.latencySeconds, [callback, required, available] {
        {
            // The lock ends before NoteConsent and the callback, as both may ask for the status,
            // which locks again.
            std::lock_guard lock(Ump().mutex);
            Ump().updated = true;
            Ump().required = required;
            Ump().formAvailable = available;
        }
        internal::NoteConsent();
        if (callback) callback(std::nullopt);
    });
}

sdk::ump::ConsentStatus ConsentInformation::ConsentStatus() {
    StoredConsent stored = AdWorld::Instance().ReadStoredConsent();
    std::lock_guard lock(Ump().mutex);
    return internal::StatusLocked(Ump(), stored);
}

bool ConsentInformation::IsConsentFormAvailable() {
    std::lock_guard lock(Ump().mutex);
    return Ump().updated && Ump().formAvailable;
}

bool ConsentInformation::CanRequestAds() {
    // The plain name finds the member function here, so the enum type needs its namespace; before
    // :: functions are ignored, so ConsentStatus::Obtained is still the enum.
    sdk::ump::ConsentStatus s = ConsentStatus();
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

void ConsentInformation::Reset() {
    AdWorld& world = AdWorld::Instance();
    world.Record("ump.ConsentInformation.Reset");
    world.WriteStoredConsent(StoredConsent::None);
    {
        std::lock_guard lock(Ump().mutex);
        // required may stay stale, because it is not read until the next successful update
        // rewrites it. updates is kept too, so planned failures do not start over.
        Ump().updated = false;
        Ump().formAvailable = false;
    }
    internal::NoteConsent();
}

// Failed updates count as well.
int ConsentInformation::UpdateCount() {
    std::lock_guard lock(Ump().mutex);
    return Ump().updates;
}

}  // namespace sdk::ump
