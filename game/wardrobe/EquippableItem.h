#pragma once
// One wearable item. As listed in a group it is an item template; the doll shows a live copy of
// the template's whole object while the item is worn.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "game/checked/CheckedBehaviour.h"
#include "game/wardrobe/Slot.h"

namespace game {

class EquippableItem : public CheckedBehaviour {
    ENGINE_CLASS(EquippableItem, CheckedBehaviour)
public:
    std::vector<Slot> neededSlots;               // every slot taken while worn; at least one expected
    std::shared_ptr<engine::Sprite> iconSprite;  // picture on the item's button; null: the item's own sprite
    engine::Color iconColor;                     // tint of iconSprite on the button
    bool locking = false;                        // carries a lock badge until unlocked (in memory only)

private:
    static void Reflect(engine::ClassBuilder<EquippableItem>& b);
};

}  // namespace game
