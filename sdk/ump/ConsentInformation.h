#pragma once
// The consent information of the User Messaging Platform stand-in. The region, failures and the
// form's availability come from the simulated ad world (its "consent" section); the player's
// answer is stored in the data folder and read back in the next run, as the real SDK keeps it.
//
// Status: before the first successful Update of a run it is what was stored (Obtained, else
// Unknown); after it, NotRequired outside a consent region, Obtained when consent (or a refusal)
// is stored, else Required. Answering the form with consent or decline stores the choice and
// makes it Obtained; dismissing it changes nothing.
//
// Tests: the "consent" section of the world (AdWorld::SetDescription) sets the region, failures
// and the simulated player's answer; AdWorld::AnswerConsentForm answers a shown form;
// AdWorld::WriteStoredConsent fakes an earlier run's choice, and SetDescription starts a new run.
#include <functional>
#include <optional>

#include "sdk/ump/UmpTypes.h"

namespace sdk::ump {

class ConsentInformation {
public:
    // `callback` comes exactly once, after the world's latency, on the consent thread: no error
    // on success. The status is updated before it runs.
    static void Update(const ConsentRequestParameters& parameters,
                       std::function<void(std::optional<FormError>)> callback);
    static sdk::ump::ConsentStatus ConsentStatus();
    // True after a successful update when a form can be loaded for this player.
    static bool IsConsentFormAvailable();
    // Ads may be requested: the status is Obtained or NotRequired.
    static bool CanRequestAds();
    // Forgets the stored consent; the status falls back to Unknown until the next update.
    static void Reset();

    // Test support: updates and form loads asked for in this run.
    static int UpdateCount();
};

}  // namespace sdk::ump
