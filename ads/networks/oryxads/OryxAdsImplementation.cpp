#include "ads/networks/oryxads/OryxAdsImplementation.h"

#include <stdexcept>

#include "ads/contracts/internal/EnumText.h"
#include "ads/networks/AdScriptQueries.h"
#include "engine/core/LogText.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "sdk/oryxads/OryxAds.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/TargetStore.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/PostWhileAlive.h"

namespace ads {
namespace {

using sdk::oryxads::OryxAds;

}  // namespace

OryxAdsImplementation::InitState OryxAdsImplementation::_state = OryxAdsImplementation::InitState::NotStarted;

OryxAdsImplementation::OryxAdsImplementation(engine::DiContainer& container) : _diContainer(&container) {
    // A build without a configuration (the adapter-set checks) keeps the defaults.
    if (auto* provider = container.TryResolve<shell::IAppConfigProvider>()) _appConfig = provider->AppConfig();
    auto store = _appConfig.MobileStoreConfigs.find(shell::TargetStore::StoreId());
    if (store != _appConfig.MobileStoreConfigs.end()) _mobileStoreConfig = store->second;
}

OryxAdsImplementation::~OryxAdsImplementation() {
    if (engine::Component* player = _globalRoutinePlayer.Get(); player && _waitInitRoutine)
        player->StopRoutine(_waitInitRoutine);
}

std::string OryxAdsImplementation::Description() const {
    if (!_version_val) _version_val = OryxAds::Version();
    return "Standalone " + *_version_val;
}

void OryxAdsImplementation::Init(const std::vector<AdsType>& adsTypes) {
    _globalRoutinePlayer = _diContainer->Resolve<shell::GlobalRoutinePlayer>();
    if (auto* executor = _diContainer->Resolve<shell::IMainThreadExecutor>())
        _mainThreadExecutor = &executor->CrossThreadEntry();
    WaitForInternetReachability([this, adsTypes] { InitAds(adsTypes); });
}

void OryxAdsImplementation::WaitForInternetReachability(std::function<void()> onFinish) {
    _waitForInternet.Start(_globalRoutinePlayer, std::move(onFinish), "OryxAdsImplementation");
}

void OryxAdsImplementation::InitAds(const std::vector<AdsType>& adsTypes) {
    engine::Log::Info("OryxAdsImplementation Init");
    _ads = AdScriptQueries::InUse(adsTypes, {&_interstitial, &_reward, &_banner});
    // A second start in one process is refused; the adapter then stays not ready rather than
    // taking the game down from inside a wait.
    try {
        InitOryxAds([this] {
            for (BaseAdScript* script : _ads) script->Init(_globalRoutinePlayer, _mainThreadExecutor, _appConfig);
        });
    } catch (const std::runtime_error& e) {
        engine::Log::Error(e.what());
    }
}

void OryxAdsImplementation::InitOryxAds(std::function<void()> onFinish) {
    if (_state != InitState::NotStarted) throw std::runtime_error("OryxAds init error!");
    _state = InitState::Started;
    _onFinish = std::move(onFinish);
    OryxAds::Initialize(_mobileStoreConfig.OryxAds_gameId, _mobileStoreConfig.OryxAds_useTestMode, this);
    if (!_waitInitRoutine) {
        if (engine::Component* player = _globalRoutinePlayer.Get()) _waitInitRoutine = player->StartRoutine(WaitInit());
    }
}

engine::Routine OryxAdsImplementation::WaitInit() {
    while (!OryxAds::IsInitialized()) co_await engine::WaitForNextFrame{};
    _waitInitRoutine = {};
    CompleteStart();
}

void OryxAdsImplementation::OnMainThread(std::function<void()> action) {
    shell::PostWhileAlive(_mainThreadExecutor, _alive, std::move(action));
}

void OryxAdsImplementation::OnInitializationComplete() {
    // The SDK may call from its own thread; the start goes on on the main thread.
    OnMainThread([this] { CompleteStart(); });
}

void OryxAdsImplementation::CompleteStart() {
    if (_isInitedAready) return;
    engine::Log::Info("Oryx Ads initialization complete.");
    _state = InitState::Finished;
    _isInitedAready = true;
    if (_waitInitRoutine) {
        if (engine::Component* player = _globalRoutinePlayer.Get()) player->StopRoutine(_waitInitRoutine);
        _waitInitRoutine = {};
    }
    if (_onFinish) _onFinish();
}

void OryxAdsImplementation::OnInitializationFailed(sdk::oryxads::InitializationError error,
                                                   const std::string& message) {
    std::string line = "Oryx Ads Initialization Failed: " + internal::EnumText(error) + " - " + engine::LogText::Quote(message);
    OnMainThread([line] { engine::Log::Info(line); });
}

void OryxAdsImplementation::ShowRewardedInterstitial(RewardCloseCallback) {
    throw std::logic_error("OryxAdsImplementation: the rewarded interstitial is not implemented");
}

bool OryxAdsImplementation::IsReadyForShow(AdsType adsType) const {
    return AdScriptQueries::IsReadyForShow(_ads, adsType, "OryxAds");
}

bool OryxAdsImplementation::IsExecutionNow(AdsType adsType) const {
    return AdScriptQueries::IsExecutionNow(_ads, adsType, "OryxAds");
}

void OryxAdsImplementation::Dispose() {
    for (BaseAdScript* script : _ads) script->Dispose();
}

OryxAdsImplementation::InitState OryxAdsImplementation::State() { return _state; }

void OryxAdsImplementation::ResetStateForTests() { _state = InitState::NotStarted; }

}  // namespace ads
