/*
 * Carries a network adapter from construction to running scripts. Init resolves the services and
 * waits, then InitAds picks the scripts and calls the derived StartSdk, which leads to InitScripts
 * through BeginStart and CompleteStart. The start state is a reference shared by the adapters
 * given the same variable, while the script list and the completion flag belong to one object.
 */
#include "ads/networks/NetworkAdapter.h"

#include <stdexcept>
#include <utility>

#include "ads/networks/AdScriptQueries.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/TargetStore.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/PostWhileAlive.h"

namespace ads {

// The wait member is declared before _network, so it's initialised first and still reads the full
// name before the move empties the parameter.
NetworkAdapter::NetworkAdapter(engine::DiContainer& container, std::string network, InitState& classState)
    : _diContainer(&container),
      _waitForInternet(network + "Implementation"),
      _network(std::move(network)),
      _classState(classState) {
    // A build without a configuration (the adapter-set checks) keeps the defaults.
    if (auto* provider = container.TryResolve<shell::IAppConfigProvider>()) _appConfig = provider->AppConfig();
    auto store = _appConfig.MobileStoreConfigs.find(shell::TargetStore::StoreId());
    if (store != _appConfig.MobileStoreConfigs.end()) _mobileStoreConfig = store->second;
}

NetworkAdapter::~NetworkAdapter() { *_alive = false; }

void NetworkAdapter::Init(const std::vector<AdsType>& adsTypes) {
    if (auto* player = _diContainer->Resolve<shell::GlobalRoutinePlayer>()) _globalRoutinePlayer = player->GetHandle();
    if (auto* executor = _diContainer->Resolve<shell::IMainThreadExecutor>())
        _mainThreadExecutor = &executor->CrossThreadEntry();
    OnInit();
    // The formats are copied into the action, since the wait may outlast the caller's vector.
    WaitBeforeStart([this, adsTypes] { InitAds(adsTypes); });
}

void NetworkAdapter::WaitBeforeStart(std::function<void()> onReady) {
    _waitForInternet.Wait(_globalRoutinePlayer, std::move(onReady));
}

void NetworkAdapter::InitAds(const std::vector<AdsType>& adsTypes) {
    engine::Log::Info(_network + "Implementation Init");
    // Filled before StartSdk, because InitScripts walks this list and would start nothing if the
    // SDK finished first.
    _ads = AdScriptQueries::InUse(adsTypes, AllScripts());
    StartSdk();
}

void NetworkAdapter::BeginStart(const char* message) {
    // The state never returns to NotStarted, so a second adapter sharing it throws here even after
    // the first is destroyed.
    if (_classState != InitState::NotStarted) throw std::runtime_error(message);
    _classState = InitState::Started;
}

bool NetworkAdapter::CompleteStart() {
    // Tests this object's own flag, so a repeated SDK completion can't initialise the scripts
    // twice if the caller heeds the false.
    if (_isInitedAready) return false;
    _classState = InitState::Finished;
    _isInitedAready = true;
    return true;
}

void NetworkAdapter::InitScripts() {
    for (BaseAdScript* script : _ads) script->Init(_globalRoutinePlayer, _mainThreadExecutor, _appConfig);
}

NetworkAdapter::PostToMain NetworkAdapter::Poster() const {
    shell::IMainThreadExecutor* executor = _mainThreadExecutor;
    std::weak_ptr<bool> alive = _alive;
    return [executor, alive](std::function<void()> action) {
        shell::PostWhileAlive(executor, alive, std::move(action));
    };
}

bool NetworkAdapter::IsReadyForShow(AdsType adsType) const {
    return AdScriptQueries::IsReadyForShow(_ads, adsType, _network);
}

bool NetworkAdapter::IsExecutionNow(AdsType adsType) const {
    return AdScriptQueries::IsExecutionNow(_ads, adsType, _network);
}

void NetworkAdapter::Dispose() {
    // Before InitAds has run the list is empty, and only OnDispose does anything.
    for (BaseAdScript* script : _ads) script->Dispose();
    OnDispose();
}

}  // namespace ads
