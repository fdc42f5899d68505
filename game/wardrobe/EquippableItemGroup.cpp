/*
 * Registers the group's three fields with the engine's reflection; only `items` is registered as
 * allowed to be empty.
 */
#include "game/wardrobe/EquippableItemGroup.h"

namespace game {

void EquippableItemGroup::Reflect(engine::ClassBuilder<EquippableItemGroup>& b) {
    b.Field("icon", &EquippableItemGroup::icon)
        .Field("items", &EquippableItemGroup::items, engine::CanBeEmpty)
        .Field("anim", &EquippableItemGroup::anim);
}

}  // namespace game
