#include "game/GameClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/checked/CheckedBehaviour.h"
#include "game/locks/LoadingReward.h"
#include "game/locks/LockItemScript.h"
#include "game/locks/Locking.h"
#include "game/screen/CamSize.h"
#include "game/screen/Game.h"
#include "game/screen/GameDressUp.h"
#include "game/screen/TouchScreen.h"
#include "game/screenshots/ScreenPopupLocalize.h"
#include "game/screenshots/ScreenshotButton.h"
#include "game/screenshots/ScreenshotsMaker.h"
#include "game/wardrobe/Doll.h"
#include "game/wardrobe/EquippableItem.h"
#include "game/wardrobe/EquippableItemGroup.h"

namespace game {

void RegisterGameClasses() {
    engine::ClassRegistry::Add<CheckedBehaviour>();
    engine::ClassRegistry::Add<EquippableItem>();
    engine::ClassRegistry::Add<EquippableItemGroup>();
    engine::ClassRegistry::Add<Doll>();
    engine::ClassRegistry::Add<Game>();
    engine::ClassRegistry::Add<GameDressUp>();
    engine::ClassRegistry::Add<TouchScreen>();
    engine::ClassRegistry::Add<CamSize>();
    engine::ClassRegistry::Add<Locking>();
    engine::ClassRegistry::Add<LoadingReward>();
    engine::ClassRegistry::Add<LockItemScript>();
    engine::ClassRegistry::Add<ScreenshotButton>();
    engine::ClassRegistry::Add<ScreenPopupLocalize>();
    engine::ClassRegistry::Add<ScreenshotsMaker>();
}

}  // namespace game
