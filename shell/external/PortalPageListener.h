#pragma once
// The game's side of the portal page's services, on web-portal builds: it stops game time and
// silences sound while the page is unfocused or hidden and while a portal ad is up, follows the
// page's language, reports when the game can be played, and fronts the page's rating.
//
// At the initialise pass it asks the page to watch focus (once), says the game is not playable
// yet (loading) and asks for the page's language. On other builds (pageHosted false) it sends
// nothing and listens to nothing. Main thread only.
#include <functional>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/di/IInitializable.h"
#include "shell/config/StoreId.h"
#include "shell/external/GameSuspension.h"
#include "shell/external/IExternalCmdsService.h"
#include "shell/runtime/Event.h"

namespace shell {

class PortalPageListener final : public engine::Component, public engine::IInitializable {
    ENGINE_CLASS(PortalPageListener, engine::Component)
public:
    static bool IsWebPortalStore(StoreId store);
    // Logged when the game is first held and when the last reason lets go.
    static constexpr const char* HELD_LINE = "PortalPageListener: game time stopped, sound off";
    static constexpr const char* RELEASED_LINE = "PortalPageListener: game time and sound back";

    // Whether a page hosts the game; the target store's kind unless a test says otherwise
    // before the initialise pass.
    bool pageHosted;
    IExternalCmdsService* _externalCmdsService = nullptr;  // injected

    PortalPageListener();

    void Initialize() override;
    void OnDestroy() override;

    bool IsPageHosted() const { return pageHosted && _externalCmdsService; }
    bool IsSuspended() const { return _suspension.IsHeld(); }
    bool IsPortalAdShowing() const { return _suspension.IsHeldBy(&_portalAdHold); }

    // Once per frame from the game: whether its screen can be played now (no loading, no dialog
    // over it). GamePlayStart / GamePlayStop go out when the combined state changes; an ad on
    // screen always means stopped.
    void SetGamePlayable(bool playable);
    // Once per frame from whoever sees the ads layer. When no full-screen ad is up any more, a
    // portal ad whose close the page never sent (a blocked or broken page) stops holding the game.
    void SetFullscreenAdShowing(bool showing);
    bool IsGamePlayReportedStarted() const { return _gamePlayStarted; }

    // The answer comes now and at every later availability change the page reports.
    void GetRateAvailiableState(std::function<void(bool)> result);
    void ShowRateNative();

private:
    static void Reflect(engine::ClassBuilder<PortalPageListener>& b);
    void OnCmd(ExternalRecieveCmdId id, const std::string& argument);
    void OnPortalAdEnded();
    void Hold(const void* reason);
    void Release(const void* reason);
    void UpdateGamePlay();

    GameSuspension _suspension;
    // Keys of the reasons for holding the game.
    char _pageFocusHold = 0;
    char _appFocusHold = 0;
    char _portalAdHold = 0;
    bool _listening = false;
    ListenerId _appFocusListener = 0;
    bool _gamePlayable = false;
    bool _fullscreenAdShowing = false;
    bool _gamePlayStarted = false;
    bool _gamePlayReported = false;
};

}  // namespace shell
