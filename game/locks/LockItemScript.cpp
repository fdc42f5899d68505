/*
 * Puts a badge's button and icon back to their resting state through one operation registered by
 * name; either part may be missing and is then skipped, while the other is still reset.
 */
#include "game/locks/LockItemScript.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace game {

void LockItemScript::Reflect(engine::ClassBuilder<LockItemScript>& b) {
    b.Field("icon", &LockItemScript::icon).Operation("DefaultSettings", &LockItemScript::DefaultSettings);
}

void LockItemScript::DefaultSettings() {
    if (auto* button = GetComponent<engine::Button>()) button->SetEnabled(true);
    if (engine::SceneObject* picture = icon.Get()) {
        picture->GetTransform().SetLocalScale(engine::Vector3::One());
        picture->GetTransform().SetLocalRotation(0);
    }
}

}  // namespace game
