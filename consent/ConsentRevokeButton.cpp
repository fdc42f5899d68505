/*
 * Ties an object's visibility to the consent state: Start subscribes Refresh to the service's
 * updates, and OnDestroy drops that subscription by its id. Refresh uses the service unchecked, so
 * it may run only after the null check in Start.
 */
#include "consent/ConsentRevokeButton.h"

#include "engine/core/LogText.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"

namespace consent {

void ConsentRevokeButton::Reflect(engine::ClassBuilder<ConsentRevokeButton>& b) {
    b.Inject("_consentService", &ConsentRevokeButton::_consentService);
}

void ConsentRevokeButton::Start() {
    if (!_consentService) {
        engine::Log::Error("ConsentRevokeButton on '" + engine::LogText::Quote(GetSceneObject()->Name()) +
                           "' has no consent service; the button stays as it is");
        return;
    }
    // Unsubscribed in OnDestroy, so the listener never outlives the button.
    _updateListener = _consentService->SubscribeOnUpdate([this] { Refresh(); });
    // Subscribing reports only later updates, so the current state is read once here.
    Refresh();
    if (auto* button = GetComponent<engine::Button>()) {
        IConsentService* service = _consentService;
        button->onClick.AddListener([service] { service->Revoke(); });
    }
}

void ConsentRevokeButton::OnDestroy() {
    // Id 0 means Start never subscribed, because there was no service or no back end.
    if (_consentService && _updateListener != 0) _consentService->UnsubscribeOnUpdate(_updateListener);
    _updateListener = 0;
}

void ConsentRevokeButton::Refresh() {
    engine::SceneObject* object = GetSceneObject();
    const bool needed = _consentService->IsNeedRevokeButton();
    if (object->ActiveSelf() != needed) object->SetActive(needed);
}

}  // namespace consent
