#include "game/portal/PortalGamePlay.h"

#include "engine/core/SceneObject.h"
#include "game/locks/Locking.h"
#include "game/screen/GameDressUp.h"

namespace game {
namespace {

bool IsShown(const engine::Handle<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

}  // namespace

void PortalGamePlay::Reflect(engine::ClassBuilder<PortalGamePlay>& b) {
    b.Inject("_portalPage", &PortalGamePlay::_portalPage).Inject("_adsService", &PortalGamePlay::_adsService);
}

bool PortalGamePlay::IsScreenPlayable(const GameDressUp* screen) {
    if (!screen || !screen->doll) return false;
    if (IsShown(screen->panelDollSelection) || IsShown(screen->popupUnequipQ)) return false;
    if (Locking* locking = Locking::Instance.Get(); locking && IsShown(locking->lockDialog)) return false;
    return true;
}

void PortalGamePlay::Update() {
    if (!_portalPage || !_portalPage->IsPageHosted()) return;
    _portalPage->SetFullscreenAdShowing(_adsService && _adsService->IsAnyFullscreenAdsShowing());
    _portalPage->SetGamePlayable(IsScreenPlayable(GetSceneObject()->GetComponent<GameDressUp>()));
}

void PortalGamePlay::OnDisable() {
    if (_portalPage) _portalPage->SetGamePlayable(false);
}

}  // namespace game
