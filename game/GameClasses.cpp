/*
 * Hands the game's component types, one by one, to the engine's class registry in a single flat
 * function. Nothing is computed or kept here: the lasting result is whatever the registry stores,
 * so the function has to run before anything looks these classes up by name. The class is passed
 * as a template argument, which is why the header of each listed type is included above.
 */
#include "game/GameClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/checked/CheckedBehaviour.h"
#include "game/locks/LoadingReward.h"
#include "game/locks/LockItemScript.h"
#include "game/locks/Locking.h"
#include "game/portal/PortalGamePlay.h"
#include "game/portal/PortalRateButton.h"
#include "game/scene/AudioS.h"
#include "game/scene/BtnBlur.h"
#include "game/scene/ClorChange.h"
#include "game/scene/DynamicSprite.h"
#include "game/scene/DynamicUnloader.h"
#include "game/scene/Loading.h"
#include "game/scene/Music.h"
#include "game/scene/PathSetting.h"
#include "game/scene/PlayerProgress.h"
#include "game/scene/Preloader.h"
#include "game/scene/PulseBySin.h"
#include "game/scene/backg.h"
#include "game/screen/CamSize.h"
#include "game/screen/QuitConfirm.h"
#include "game/screen/Game.h"
#include "game/screen/GameDressUp.h"
#include "game/screen/TouchScreen.h"
#include "game/screenfit/SafeArea.h"
#include "game/screenfit/UiSaveAreaAnchor.h"
#include "game/screenfit/WorldCameraAnchor.h"
#include "game/screenfit/RatioFitter.h"
#include "game/screenfit/WorldSpriteFullScreen.h"
#include "game/screenshots/ScreenPopupLocalize.h"
#include "game/screenshots/ScreenshotButton.h"
#include "game/screenshots/ScreenshotsMaker.h"
#include "game/wardrobe/Doll.h"
#include "game/wardrobe/EquippableItem.h"
#include "game/wardrobe/EquippableItemGroup.h"

namespace game {

// A new component class needs two edits in this file: the include of its header and an Add line
// here. Without the Add line the code still compiles, and the class is simply not registered by
// this function. The calls are unconditional, so each run names the same set of classes whatever
// the platform or scene. CheckedBehaviour is registered in its own right, next to the concrete
// game classes.
void RegisterGameClasses() {
    engine::ClassRegistry::Add<CheckedBehaviour>();
    engine::ClassRegistry::Add<PortalGamePlay>();
    engine::ClassRegistry::Add<PortalRateButton>();
    engine::ClassRegistry::Add<EquippableItem>();
    engine::ClassRegistry::Add<EquippableItemGroup>();
    engine::ClassRegistry::Add<Doll>();
    engine::ClassRegistry::Add<Loading>();
    engine::ClassRegistry::Add<Preloader>();
    engine::ClassRegistry::Add<Music>();
    engine::ClassRegistry::Add<AudioS>();
    engine::ClassRegistry::Add<backg>();
    engine::ClassRegistry::Add<BtnBlur>();
    engine::ClassRegistry::Add<ClorChange>();
    engine::ClassRegistry::Add<PulseBySin>();
    engine::ClassRegistry::Add<DynamicSprite>();
    engine::ClassRegistry::Add<DynamicUnloader>();
    engine::ClassRegistry::Add<PathSetting>();
    engine::ClassRegistry::Add<PlayerProgress>();
    engine::ClassRegistry::Add<WorldCameraAnchor>();
    engine::ClassRegistry::Add<WorldSpriteFullScreen>();
    engine::ClassRegistry::Add<RatioFitter>();
    engine::ClassRegistry::Add<SafeArea>();
    engine::ClassRegistry::Add<UiSaveAreaAnchor>();
    engine::ClassRegistry::Add<Game>();
    engine::ClassRegistry::Add<GameDressUp>();
    engine::ClassRegistry::Add<TouchScreen>();
    engine::ClassRegistry::Add<CamSize>();
    engine::ClassRegistry::Add<QuitConfirm>();
    engine::ClassRegistry::Add<Locking>();
    engine::ClassRegistry::Add<LoadingReward>();
    engine::ClassRegistry::Add<LockItemScript>();
    engine::ClassRegistry::Add<ScreenshotButton>();
    engine::ClassRegistry::Add<ScreenPopupLocalize>();
    engine::ClassRegistry::Add<ScreenshotsMaker>();
}

}  // namespace game
