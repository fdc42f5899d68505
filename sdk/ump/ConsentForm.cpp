/*
 * Answers form loads and shows from the simulated world's consent settings. Load picks its result
 * at once from the shared run state and posts it with the world's latency. Show claims the single
 * on-screen slot and gives the world an answer handler, which stores the choice, frees the slot,
 * reports the new state and posts the caller's callback.
 */
#include "sdk/ump/ConsentForm.h"

#include "sdk/ump/ConsentInformation.h"
#include "sdk/ump/internal/UmpState.h"
#include "sdk/world/AdWorld.h"

namespace sdk::ump {

using internal::Ump;
using world::AdWorld;
using world::ConsentAnswer;
using world::StoredConsent;

void ConsentForm::Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> callback) {
    AdWorld& world = AdWorld::Instance();
    world::ConsentBehaviour b = world.Consent();
    world.Record("ump.ConsentForm.Load");
    std::optional<FormError> error;
    {
        std::lock_guard lock(Ump().mutex);
        // Only loads that could build a form count towards the planned failures. With
        // formLoadFailures 2, the first two such loads see 0 and 1 and fail, and the third sees 2
        // and succeeds.
        if (!Ump().updated || !Ump().formAvailable)
            error = FormError{5, "No available form can be built."};
        else if (Ump().formLoads++ < b.formLoadFailures)
            error = FormError{b.formLoadError.code, b.formLoadError.message};
    }
    // The result is already fixed here; state changes during the latency do not alter it.
    world.PostConsent(b.latencySeconds, [callback, error] {
        if (!callback) return;
        if (error)
            callback(nullptr, error);
        else
            callback(std::shared_ptr<ConsentForm>(new ConsentForm()), std::nullopt);
    });
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> callback) {
    AdWorld& world = AdWorld::Instance();
    world::ConsentBehaviour b = world.Consent();
    world.Record("ump.ConsentForm.Show");
    bool refuse = false;
    {
        std::lock_guard lock(Ump().mutex);
        // Tested and claimed under one lock, so two forms cannot both take the slot.
        refuse = _shown || Ump().formUp;
        if (!refuse) Ump().formUp = true;
    }
    if (refuse) {
        // Even with no delay the refusal goes through the queue, so the callback does not run
        // inside Show.
        world.PostConsent(0, [callback] {
            if (callback) callback(FormError{4, "The form has already been presented."});
        });
        return;
    }
    _shown = true;
    double latency = b.latencySeconds;
    // The handler captures no `this`, so the form object may be released while its screen is still
    // up.
    world.ShowConsentForm([callback, latency](ConsentAnswer answer) {
        AdWorld& w = AdWorld::Instance();
        w.Record("ump.ConsentForm answered " + std::string(world::NameOf(answer)));
        // A dismissal matches neither line and leaves the stored choice as it was.
        if (answer == ConsentAnswer::Consent) w.WriteStoredConsent(StoredConsent::Consented);
        if (answer == ConsentAnswer::Decline) w.WriteStoredConsent(StoredConsent::Declined);
        {
            std::lock_guard lock(Ump().mutex);
            Ump().formUp = false;
        }
        // Has to follow the unlock, since NoteConsent takes the same mutex.
        internal::NoteConsent();
        w.PostConsent(latency, [callback] {
            if (callback) callback(std::nullopt);
        });
    });
}

}  // namespace sdk::ump
