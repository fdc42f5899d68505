#pragma once
// Sits on every lock badge (child 1 of an item button) and puts the badge's look back to normal.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class LockItemScript : public engine::Component {
    ENGINE_CLASS(LockItemScript, engine::Component)
public:
    engine::Handle<engine::SceneObject> icon;  // the badge's picture

    // Enables the badge's button; the icon gets scale (1, 1, 1) and no rotation.
    void DefaultSettings();

private:
    static void Reflect(engine::ClassBuilder<LockItemScript>& b);
};

}  // namespace game
