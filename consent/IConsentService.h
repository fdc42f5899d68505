#pragma once
#include <functional>

#include "shell/runtime/Event.h"

namespace consent {

// Consent as the game's interface sees it. Main thread only.
class IConsentService {
public:
    virtual ~IConsentService() = default;

    // Raised when the consent state may have changed. An empty callback is not added (id 0).
    virtual shell::ListenerId SubscribeOnUpdate(std::function<void()> callback) = 0;
    virtual void UnsubscribeOnUpdate(shell::ListenerId id) = 0;
    virtual bool IsNeedForThisStore() const = 0;
    // True while the player has a choice to change (the revoke button is shown).
    virtual bool IsNeedRevokeButton() const = 0;
    // Shows the consent form again, when one is loaded.
    virtual void Revoke() = 0;
};

}  // namespace consent
