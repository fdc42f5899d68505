#include "ads/networks/kidoz/KidozImplementation.h"

#include <stdexcept>

#include "ads/networks/kidoz/KidozEvents.h"
#include "engine/core/LogText.h"
#include "engine/core/ProcessContext.h"
#include "engine/log/Log.h"
#include "sdk/kidoz/Kidoz.h"

namespace ads {
namespace {

using sdk::kidoz::Kidoz;

}  // namespace

KidozImplementation::KidozImplementation(engine::DiContainer& container)
    : NetworkAdapter(container, "Kidoz", _state) {}

KidozImplementation::~KidozImplementation() { DetachStartHandlers(); }

void KidozImplementation::StartSdk() {
    // A second start in one process is refused; the adapter then stays not ready rather than
    // taking the game down from inside a wait.
    try {
        InitKidoz([this] { InitScripts(); });
    } catch (const std::runtime_error& e) {
        engine::Log::Error(e.what());
    }
}

void KidozImplementation::InitKidoz(std::function<void()> onFinish) {
    BeginStart("Kidoz init error!");
    _onFinish = std::move(onFinish);
    // The plugin raises its start events on its own thread; the start goes on on the main thread.
    PostToMain onMain = Poster();
    _detachStart.push_back(kidoz_events::AttachOnMain(Kidoz::initSuccess, onMain,
                                                      [this](const std::string& v) { OnInitSucces(v); }));
    _detachStart.push_back(kidoz_events::AttachOnMain(Kidoz::initError, onMain,
                                                      [this](const std::string& m) { OnInitError(m); }));
    Kidoz::init(_mobileStoreConfig.Kidoz_publisherId, _mobileStoreConfig.Kidoz_securityToken);
}

void KidozImplementation::OnInitSucces(const std::string& value) {
    engine::Log::Info("Kidoz initialization complete. ('" + engine::LogText::Quote(value) + "')");
    // A second success event starts nothing twice.
    if (CompleteStart() && _onFinish) _onFinish();
}

void KidozImplementation::OnInitError(const std::string& message) {
    engine::Log::Info("Kidoz Initialization Failed: " + engine::LogText::Quote(message));
}

void KidozImplementation::ShowRewardedInterstitial(RewardCloseCallback) {
    throw std::logic_error("KidozImplementation: the rewarded interstitial is not implemented");
}

void KidozImplementation::DetachStartHandlers() {
    // The list is emptied before the calls, so Dispose followed by the destructor detaches each
    // handler once. The clear is there because a moved-from vector is not guaranteed to be empty.
    auto detach = std::move(_detachStart);
    _detachStart.clear();
    for (auto& d : detach) d();
}

const bool KidozImplementation::_stateRegistered =
    engine::ProcessContext::RegisterLayerState("ads::KidozImplementation", [] { _state = InitState::NotStarted; });

}  // namespace ads
