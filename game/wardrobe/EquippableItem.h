#pragma once
// One wearable item. As listed in a group it is an item template; the doll shows a live copy of
// the template's whole object while the item is worn.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene2d/SpriteRenderer.h"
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

    // The button picture: iconSprite and iconColor when iconSprite is set; otherwise the sprite
    // of the first sprite renderer on the item's object or below it, with opaque white. With
    // neither, both outputs keep what the caller preset.
    void GetIcon(std::shared_ptr<engine::Sprite>& outSprite, engine::Color& outColor) const;

    // The item that a sprite belongs to: the first EquippableItem on the renderer's object or up
    // its parent chain; null for a null renderer or when there is none.
    static EquippableItem* GetEquippableItemToWhichSpriteBelongs(const engine::SpriteRenderer* spr);

private:
    static void Reflect(engine::ClassBuilder<EquippableItem>& b);
};

}  // namespace game
