#pragma once
// Beside the dress-up screen: tells the portal page, through the shell's listener, whether the
// screen can be played. Not while no doll is dressed (loading, the doll selection), while a dialog
// covers the game (the lock dialog, the take-off question) or while a full-screen ad is up.
// Nothing on builds that no page hosts.
#include "ads/contracts/IAdsService.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/external/PortalPageListener.h"

namespace game {

class GameDressUp;

class PortalGamePlay final : public engine::Component {
    ENGINE_CLASS(PortalGamePlay, engine::Component)
public:
    shell::PortalPageListener* _portalPage = nullptr;  // injected
    ads::IAdsService* _adsService = nullptr;           // injected

    void Update() override;
    void OnDisable() override;

    // The screen beside it has a doll and nothing covers it.
    static bool IsScreenPlayable(const GameDressUp* screen);

private:
    static void Reflect(engine::ClassBuilder<PortalGamePlay>& b);
    // The listener is a component of the scene too; at the scene's end it may go first.
    engine::Handle<shell::PortalPageListener> Page();

    engine::Handle<shell::PortalPageListener> _page;
};

}  // namespace game
