#pragma once
#include "consent/IConsentService.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "shell/runtime/Event.h"

namespace consent {

// Shows its object only while the player has a consent choice to change; a click on the
// object's button reopens the consent form. A hidden button stays subscribed and comes back.
class ConsentRevokeButton final : public engine::Component {
    ENGINE_CLASS(ConsentRevokeButton, engine::Component)
public:
    void Start() override;
    void OnDestroy() override;

private:
    static void Reflect(engine::ClassBuilder<ConsentRevokeButton>& b);
    void Refresh();

    IConsentService* _consentService = nullptr;  // injected
    shell::ListenerId _updateListener = 0;
};

}  // namespace consent
