/*
 * Asks the page for the banner once per nominal showing: Show sets a flag that blocks repeats, and
 * Hide clears it without sending anything.
 */
#include "ads/networks/portal/PortalBanner.h"

#include "shell/external/IExternalCmdsService.h"

namespace ads {

void PortalBanner::Init(engine::Handle<engine::Component> routinePlayer,
                        shell::IMainThreadExecutor* mainThreadExecutor, const shell::AppConfig&) {
    StartScript("Portal - Banner", routinePlayer, mainThreadExecutor);
    // Marks the banner loaded at once; until then Show refuses.
    LoadAd();
}

void PortalBanner::Show() {
    if (!_isLoaded || _isShowingNominaly || !_channel) return;
    ScriptLog("Show");
    _isShowingNominaly = true;
    _channel->Send(shell::ExternalSendingCmdId::ShowBanner);
}

void PortalBanner::Hide() {
    if (!_isShowingNominaly) return;
    ScriptLog("Hide: the page keeps its banner");
    _isShowingNominaly = false;
}

}  // namespace ads
