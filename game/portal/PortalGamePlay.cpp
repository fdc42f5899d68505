/*
 * Reports two states to the hosting page on each update: whether a full-screen ad is up, and
 * whether the GameDressUp on the same object can be played. Update gets the listener through Page,
 * which swaps the injected pointer for a handle on first use. OnDisable withdraws the playable
 * state through that same handle.
 */
#include "game/portal/PortalGamePlay.h"

#include "engine/core/SceneObject.h"
#include "game/locks/Locking.h"
#include "game/screen/GameDressUp.h"

namespace game {
namespace {

// An unset handle counts as not shown, so a missing panel does not block play.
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

engine::Handle<shell::PortalPageListener> PortalGamePlay::Page() {
    // Taken from the injected pointer once, while the listener surely exists.
    if (_portalPage && !_page) {
        _page = _portalPage;
        // Cleared so that an expired handle is never rebuilt from a pointer to a destroyed
        // listener.
        _portalPage = nullptr;
    }
    return _page;
}

void PortalGamePlay::Update() {
    shell::PortalPageListener* page = Page().Get();
    if (!page || !page->IsPageHosted()) return;
    page->SetFullscreenAdShowing(_adsService && _adsService->IsAnyFullscreenAdsShowing());
    page->SetGamePlayable(IsScreenPlayable(GetSceneObject()->GetComponent<GameDressUp>()));
}

void PortalGamePlay::OnDisable() {
    if (shell::PortalPageListener* page = _page.Get()) page->SetGamePlayable(false);
}

}  // namespace game
