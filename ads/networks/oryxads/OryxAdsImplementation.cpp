/*
 * Starts the OryxAds SDK and, once it is up, the three format scripts. InitOryxAds opens two
 * routes to completion, the SDK's listener call and a routine that polls each frame, and both meet
 * in CompleteStartOnMain. The first to arrive stops the poll and runs the stored finish callback,
 * which starts the scripts.
 */
#include "ads/networks/oryxads/OryxAdsImplementation.h"

#include <stdexcept>

#include "ads/contracts/internal/EnumText.h"
#include "engine/core/LogText.h"
#include "engine/core/ProcessContext.h"
#include "engine/log/Log.h"
#include "sdk/oryxads/OryxAds.h"

namespace ads {
namespace {

using sdk::oryxads::OryxAds;

}  // namespace

OryxAdsImplementation::OryxAdsImplementation(engine::DiContainer& container)
    : NetworkAdapter(container, "OryxAds", _state) {}

// The poll uses this object's members, so it is stopped before they go.
OryxAdsImplementation::~OryxAdsImplementation() { StopWaitInit(); }

std::string OryxAdsImplementation::Description() const {
    // The SDK is asked on the first call only; the cached text is mutable because this method is
    // const.
    if (!_version_val) _version_val = OryxAds::Version();
    return "Standalone " + *_version_val;
}

void OryxAdsImplementation::StartSdk() {
    // A second start in one process is refused; the adapter then stays not ready rather than
    // taking the game down from inside a wait.
    try {
        InitOryxAds([this] { InitScripts(); });
    } catch (const std::runtime_error& e) {
        engine::Log::Error(e.what());
    }
}

void OryxAdsImplementation::InitOryxAds(std::function<void()> onFinish) {
    // Throws on a refused start before _onFinish is replaced, so the callback of the earlier start
    // stays in place.
    BeginStart("OryxAds init error!");
    _onFinish = std::move(onFinish);
    OryxAds::Initialize(_mobileStoreConfig.OryxAds_gameId, _mobileStoreConfig.OryxAds_useTestMode, this);
    if (!_waitInitRoutine) {
        // Without a live routine player there is no poll, and completion rests on the listener
        // alone.
        if (engine::Component* player = _globalRoutinePlayer.Get()) _waitInitRoutine = player->StartRoutine(WaitInit());
    }
}

engine::Routine OryxAdsImplementation::WaitInit() {
    while (!OryxAds::IsInitialized()) co_await engine::WaitForNextFrame{};
    // Cleared first, because CompleteStartOnMain calls StopWaitInit, which would otherwise stop
    // this routine from inside itself.
    _waitInitRoutine = {};
    CompleteStartOnMain();
}

void OryxAdsImplementation::OnInitializationComplete() {
    // The SDK may call from its own thread; the start goes on on the main thread.
    Poster()([this] { CompleteStartOnMain(); });
}

void OryxAdsImplementation::CompleteStartOnMain() {
    // Turns away the slower route: if the poll completes the start, a listener call posted later
    // returns here and the scripts are not started twice.
    if (_isInitedAready) return;
    engine::Log::Info("Oryx Ads initialization complete.");
    CompleteStart();
    StopWaitInit();
    if (_onFinish) _onFinish();
}

void OryxAdsImplementation::StopWaitInit() {
    if (!_waitInitRoutine) return;
    // If the player is gone there is nothing to stop it on, and only the handle is cleared.
    if (engine::Component* player = _globalRoutinePlayer.Get()) player->StopRoutine(_waitInitRoutine);
    _waitInitRoutine = {};
}

void OryxAdsImplementation::OnInitializationFailed(sdk::oryxads::InitializationError error,
                                                   const std::string& message) {
    std::string line = "Oryx Ads Initialization Failed: " + internal::EnumText(error) + " - " + engine::LogText::Quote(message);
    // Only logs: the poll keeps running, so the start still completes if the SDK later reports
    // itself initialized.
    Poster()([line] { engine::Log::Info(line); });
}

void OryxAdsImplementation::ShowRewardedInterstitial(RewardCloseCallback) {
    throw std::logic_error("OryxAdsImplementation: the rewarded interstitial is not implemented");
}

const bool OryxAdsImplementation::_stateRegistered =
    engine::ProcessContext::RegisterLayerState("ads::OryxAdsImplementation", [] { _state = InitState::NotStarted; });

}  // namespace ads
