/*
 * Joins the page's command channel to the three ad scripts and holds the adapter back until the
 * page has reported on its SDK. The constructor subscribes, OnPageCmd records that report or
 * passes other commands on to the full-screen scripts, and WaitBeforeStart polls the recorded
 * state before it lets the start go on to StartSdk.
 */
#include "ads/networks/portal/PortalImplementation.h"

#include <stdexcept>

#include "engine/core/ProcessContext.h"
#include "engine/log/Log.h"
#include "shell/external/IExternalCmdsService.h"

namespace ads {

PortalImplementation::PortalImplementation(engine::DiContainer& container, shell::IExternalCmdsService* channel)
    : NetworkAdapter(container, "Portal", _state),
      _channel(channel),
      _waitForPage([this] { return _pageSdk == PageSdk::Unknown; }, PAGE_CHECK_SECONDS, "PortalImplementation") {
    _interstitial.SetChannel(channel);
    _reward.SetChannel(channel);
    _banner.SetChannel(channel);
    if (!_channel) return;
    // The handle lets the destructor see whether a component channel still exists before it
    // unsubscribes; a channel of another kind has no such check and counts as alive.
    if (auto* component = dynamic_cast<engine::Component*>(_channel)) {
        _channelIsComponent = true;
        _channelComponent = component;
    }
    _cmdListener = _channel->SubscribeOnExternalCmdRecieved(
        [this](shell::ExternalRecieveCmdId id, const std::string& argument) { OnPageCmd(id, argument); });
}

PortalImplementation::~PortalImplementation() {
    const bool channelAlive = _channel && (!_channelIsComponent || _channelComponent);
    if (channelAlive) _channel->UnsubscribeOnExternalCmdRecieved(_cmdListener);
}

bool PortalImplementation::IsReadyForShow(AdsType adsType) const {
    return _pageSdk == PageSdk::Inited && NetworkAdapter::IsReadyForShow(adsType);
}

void PortalImplementation::OnPageCmd(shell::ExternalRecieveCmdId id, const std::string& argument) {
    if (id == shell::ExternalRecieveCmdId::Inited) {
        // A refusal is final, even if "Inited" comes later; a refusal after a success still
        // switches the adapter off.
        if (_pageSdk == PageSdk::NotInited) return;  // never ready again
        if (argument == "Inited") {
            _pageSdk = PageSdk::Inited;
        } else {
            _pageSdk = PageSdk::NotInited;
            engine::Log::Info("Portal - the page's SDK did not start ('" + argument + "'); no portal ads");
        }
        return;
    }
    _interstitial.OnPageCmd(id, argument);
    _reward.OnPageCmd(id, argument);
}

void PortalImplementation::WaitBeforeStart(std::function<void()> onReady) {
    // The wait ends on a refusal too, so the state is looked at again and onReady runs only after
    // a success.
    _waitForPage.Wait(_globalRoutinePlayer, [this, onReady = std::move(onReady)] {
        if (_pageSdk == PageSdk::Inited && onReady) onReady();
    });
}

void PortalImplementation::StartSdk() {
    // The page has started the portal's SDK already; this only keeps the one-start rule.
    try {
        // When this throws, the scripts are left without Init.
        BeginStart("Portal init error!");
    } catch (const std::runtime_error& e) {
        engine::Log::Error(e.what());
        return;
    }
    CompleteStart();
    InitScripts();
}

const bool PortalImplementation::_stateRegistered =
    engine::ProcessContext::RegisterLayerState("ads::PortalImplementation", [] { _state = InitState::NotStarted; });

}  // namespace ads
