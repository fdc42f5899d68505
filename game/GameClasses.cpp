#include "game/GameClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/checked/CheckedBehaviour.h"
#include "game/wardrobe/Doll.h"
#include "game/wardrobe/EquippableItem.h"
#include "game/wardrobe/EquippableItemGroup.h"

namespace game {

void RegisterGameClasses() {
    engine::ClassRegistry::Add<CheckedBehaviour>();
    engine::ClassRegistry::Add<EquippableItem>();
    engine::ClassRegistry::Add<EquippableItemGroup>();
    engine::ClassRegistry::Add<Doll>();
}

}  // namespace game
