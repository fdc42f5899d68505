#include "ads/networks/kidoz/KidozImplementation.h"

#include <stdexcept>

#include "ads/networks/AdScriptQueries.h"
#include "ads/networks/kidoz/KidozEvents.h"
#include "engine/core/LogText.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "sdk/kidoz/Kidoz.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/TargetStore.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/PostWhileAlive.h"

namespace ads {
namespace {

using sdk::kidoz::Kidoz;

}  // namespace

KidozImplementation::InitState KidozImplementation::_state = KidozImplementation::InitState::NotStarted;

KidozImplementation::KidozImplementation(engine::DiContainer& container) : _diContainer(&container) {
    // A build without a configuration (the adapter-set checks) keeps the defaults.
    if (auto* provider = container.TryResolve<shell::IAppConfigProvider>()) _appConfig = provider->AppConfig();
    auto store = _appConfig.MobileStoreConfigs.find(shell::TargetStore::StoreId());
    if (store != _appConfig.MobileStoreConfigs.end()) _mobileStoreConfig = store->second;
}

KidozImplementation::~KidozImplementation() {
    DetachStartHandlers();
}

void KidozImplementation::Init(const std::vector<AdsType>& adsTypes) {
    _globalRoutinePlayer = _diContainer->Resolve<shell::GlobalRoutinePlayer>();
    if (auto* executor = _diContainer->Resolve<shell::IMainThreadExecutor>())
        _mainThreadExecutor = &executor->CrossThreadEntry();
    WaitForInternetReachability([this, adsTypes] { InitAds(adsTypes); });
}

void KidozImplementation::WaitForInternetReachability(std::function<void()> onFinish) {
    _waitForInternet.Start(_globalRoutinePlayer, std::move(onFinish), "KidozImplementation");
}

void KidozImplementation::InitAds(const std::vector<AdsType>& adsTypes) {
    engine::Log::Info("KidozImplementation Init");
    _ads = AdScriptQueries::InUse(adsTypes, {&_interstitial, &_reward, &_banner});
    // A second start in one process is refused; the adapter then stays not ready rather than
    // taking the game down from inside a wait.
    try {
        InitKidoz([this] {
            for (BaseAdScript* script : _ads) script->Init(_globalRoutinePlayer, _mainThreadExecutor, _appConfig);
        });
    } catch (const std::runtime_error& e) {
        engine::Log::Error(e.what());
    }
}

void KidozImplementation::InitKidoz(std::function<void()> onFinish) {
    if (_state != InitState::NotStarted) throw std::runtime_error("Kidoz init error!");
    _state = InitState::Started;
    _onFinish = std::move(onFinish);
    // The plugin raises its start events on its own thread; the start goes on on the main thread.
    std::weak_ptr<bool> alive = _alive;
    shell::IMainThreadExecutor* executor = _mainThreadExecutor;
    auto onMain = [alive, executor](std::function<void()> action) {
        shell::PostWhileAlive(executor, alive, std::move(action));
    };
    _detachStart.push_back(kidoz_events::AttachOnMain(Kidoz::initSuccess, onMain,
                                                      [this](const std::string& v) { OnInitSucces(v); }));
    _detachStart.push_back(kidoz_events::AttachOnMain(Kidoz::initError, onMain,
                                                      [this](const std::string& m) { OnInitError(m); }));
    Kidoz::init(_mobileStoreConfig.Kidoz_publisherId, _mobileStoreConfig.Kidoz_securityToken);
}

void KidozImplementation::OnInitSucces(const std::string& value) {
    engine::Log::Info("Kidoz initialization complete. ('" + engine::LogText::Quote(value) + "')");
    _state = InitState::Finished;
    _isInitedAready = true;
    if (_onFinish) _onFinish();
}

void KidozImplementation::OnInitError(const std::string& message) {
    engine::Log::Info("Kidoz Initialization Failed: " + engine::LogText::Quote(message));
}

void KidozImplementation::ShowRewardedInterstitial(RewardCloseCallback) {
    throw std::logic_error("KidozImplementation: the rewarded interstitial is not implemented");
}

bool KidozImplementation::IsReadyForShow(AdsType adsType) const {
    return AdScriptQueries::IsReadyForShow(_ads, adsType, "Kidoz");
}

bool KidozImplementation::IsExecutionNow(AdsType adsType) const {
    return AdScriptQueries::IsExecutionNow(_ads, adsType, "Kidoz");
}

void KidozImplementation::Dispose() {
    for (BaseAdScript* script : _ads) script->Dispose();
    DetachStartHandlers();
}

void KidozImplementation::DetachStartHandlers() {
    auto detach = std::move(_detachStart);
    _detachStart.clear();
    for (auto& d : detach) d();
}

KidozImplementation::InitState KidozImplementation::State() { return _state; }

void KidozImplementation::ResetStateForTests() { _state = InitState::NotStarted; }

}  // namespace ads
