#include "game/portal/PortalRateButton.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

void PortalRateButton::Reflect(engine::ClassBuilder<PortalRateButton>& b) {
    b.Inject("_portalPage", &PortalRateButton::_portalPage);
}

void PortalRateButton::Start() {
    if (_asked || !_portalPage || !_portalPage->IsPageHosted()) return;
    _asked = true;
    engine::Handle<engine::SceneObject> button(GetSceneObject());
    button->SetActive(false);
    // The page keeps this answer slot for later changes; the button may be gone by then.
    _portalPage->GetRateAvailiableState([button](bool available) {
        if (engine::SceneObject* object = button.Get()) object->SetActive(available);
    });
}

}  // namespace game
