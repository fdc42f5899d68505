#pragma once
// A consent form of the User Messaging Platform stand-in: loaded after a successful information
// update while a form is available; shown over the game as a screen with three answers
// (consent, decline, dismiss) until the player (or the simulated player, or a test through
// AdWorld::AnswerConsentForm) answers. A form is shown once.
#include <functional>
#include <memory>
#include <optional>

#include "sdk/ump/UmpTypes.h"

namespace sdk::ump {

class ConsentForm {
public:
    // Exactly one callback, after the world's latency, on the consent thread: a form, or none and
    // the error.
    static void Load(std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)> callback);
    // The callback comes once after the form was dismissed; the status is updated by then. A form
    // shown before, or while another is up, answers with an error at once.
    void Show(std::function<void(std::optional<FormError>)> callback);

private:
    ConsentForm() = default;
    bool _shown = false;
};

}  // namespace sdk::ump
