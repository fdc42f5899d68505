#include "game/wardrobe/EquippableItem.h"

namespace game {

void EquippableItem::Reflect(engine::ClassBuilder<EquippableItem>& b) {
    b.Field("neededSlots", &EquippableItem::neededSlots)
        .Field("iconSprite", &EquippableItem::iconSprite, engine::CanBeNull)
        .Field("iconColor", &EquippableItem::iconColor)
        .Field("locking", &EquippableItem::locking);
}

}  // namespace game
