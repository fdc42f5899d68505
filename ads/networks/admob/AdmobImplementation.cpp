/*
 * Starts AdMob as a chain of steps and then routes queries to the format scripts. Init resolves
 * its collaborators and polls for the network; when that poll ends the consent poll begins, and
 * when that ends InitAds collects the requested scripts in _ads and starts the SDK. The scripts
 * are initialised only after the SDK's answer has been handed back to the main thread. The start
 * state belongs to the process, while _ads and the waits belong to one adapter.
 */
#include "ads/networks/admob/AdmobImplementation.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>


#include "ads/networks/admob/AdmobRequestCreator.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/platform/Platform.h"
#include "sdk/gma/MobileAds.h"
#include "sdk/ump/ConsentInformation.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/TargetStore.h"
#include "shell/runtime/StringXts.h"

namespace ads {
namespace {

// Seconds between checks. With checks at about 0, 0.5 and 1.0 s, a network that returns at 0.7 s
// is noticed at about 1.0 s.
constexpr float POLL_SECONDS = 0.5f;
const engine::Color RED{1, 0, 0, 1};

}  // namespace

AdmobImplementation::AWaitFor::AWaitFor(std::function<bool()> isNeedWait, float timeDelay)
    : _isNeedWait(std::move(isNeedWait)), _timeDelay(timeDelay) {}

AdmobImplementation::AWaitFor::~AWaitFor() {
    if (engine::Component* player = _player.Get(); player && _isWaiting) player->StopRoutine(_waitRoutine);
}

void AdmobImplementation::AWaitFor::Wait(engine::Handle<engine::Component> routinePlayer,
                                         std::function<void()> onFinish) {
    if (_isWaiting) return;
    engine::Component* player = routinePlayer.Get();
    if (!player) {
        engine::Log::Error("AdmobImplementation - can't wait: there is no routine player");
        return;
    }
    _player = routinePlayer;
    // Must come before StartRoutine: a condition that is already false makes Poll clear the flag
    // inside that call, and setting it afterwards would mark a finished wait as running.
    _isWaiting = true;
    engine::RoutineHandle handle = player->StartRoutine(Poll(std::move(onFinish)));
    // The first step runs at once and may have finished the wait already.
    if (_isWaiting) _waitRoutine = handle;
}

// `onFinish` is taken by value so that the coroutine keeps its own copy across suspensions, after
// Wait has returned.
engine::Routine AdmobImplementation::AWaitFor::Poll(std::function<void()> onFinish) {
    while (_isNeedWait && _isNeedWait()) co_await engine::WaitForSecondsRealtime(_timeDelay);
    // Cleared before the callback, so IsWaiting is already false while `onFinish` runs.
    _isWaiting = false;
    _waitRoutine = {};
    if (onFinish) onFinish();
}

AdmobImplementation::WaitForInternetReachability::WaitForInternetReachability()
    : AWaitFor([] { return engine::Platform::InternetReachability() == engine::NetworkReachability::NotReachable; },
               POLL_SECONDS) {}

// The condition only reads the status; the wait itself asks for no consent and has no time limit.
AdmobImplementation::WaitForCanRequestAds::WaitForCanRequestAds()
    : AWaitFor([] { return sdk::ump::ConsentInformation::ConsentStatus() != sdk::ump::ConsentStatus::Obtained; },
               POLL_SECONDS) {}

AdmobImplementation::AdmobImplementation(engine::DiContainer& container) : _diContainer(container) {
    if (auto* provider = _diContainer.Resolve<shell::IAppConfigProvider>()) _appConfig = provider->AppConfig();
}

// A queued SDK answer that runs later finds false or an expired pointer and skips its callback,
// which captures this adapter.
AdmobImplementation::~AdmobImplementation() { *_alive = false; }

void AdmobImplementation::Init(const std::vector<AdsType>& adsTypes) {
    if (auto* player = _diContainer.Resolve<shell::GlobalRoutinePlayer>()) _globalRoutinePlayer = player->GetHandle();
    _mainThreadExecutor = _diContainer.Resolve<shell::IMainThreadExecutor>();
    _appOpenEventDispatcher = _diContainer.Resolve<IAppOpenEventDispatcher>();

    // Zero means not subscribed, so a repeated Init adds no second listener; Dispose sets it back
    // to zero.
    if (_appOpenRequestListener == 0)
        _appOpenRequestListener = _appOpen.SubscribeOnAppOpenRequest([this] { HandleAppOpenRequest(); });

    // Removes duplicates. The lambdas copy the set because the polls can outlive this call and the
    // caller's vector.
    std::unordered_set<AdsType> requested(adsTypes.begin(), adsTypes.end());
    // Network first, then consent, then the SDK.
    internetReachability.Wait(_globalRoutinePlayer, [this, requested] {
        canRequestAds.Wait(_globalRoutinePlayer, [this, requested] { InitAds(requested); });
    });
}

void AdmobImplementation::InitAds(const std::unordered_set<AdsType>& adsTypes) {
    engine::Log::Info("AdmobImplementation Init");
    _ads.clear();
    // This list fixes the order of _ads, whatever the caller's order: a request for Banner,
    // Interstitial gives interstitial, banner.
    for (BaseAdScript* script : std::initializer_list<BaseAdScript*>{&_interstitial, &_reward, &_banner,
                                                                    &_rewardedInterstitial, &_appOpen}) {
        if (adsTypes.count(script->GetAdsType())) _ads.push_back(script);
    }
    InitAdmob([this] {
        for (BaseAdScript* script : _ads) script->Init(_globalRoutinePlayer, _mainThreadExecutor, _appConfig);
    });
}

void AdmobImplementation::InitAdmob(std::function<void()> onFinish) {
    if (_state != InitState::NotStarted) throw std::runtime_error("AdMob init error!");
    _state = InitState::Started;

    // Throws std::out_of_range when the configuration has no entry for the current store.
    const shell::MobileStoreConfig& config = _appConfig.MobileStoreConfigs.at(shell::TargetStore::StoreId());
    // Applied before Initialize, so it is in place before a script loads its first ad. A missing
    // configuration is logged and the start goes on.
    std::optional<sdk::gma::RequestConfiguration> configuration =
        AdmobRequestCreator::Inst().CreateRequestConfiguration(config);
    if (!configuration)
        engine::Log::Error("InitAdmob RequestConfiguration == NULL");
    else
        sdk::gma::MobileAds::SetRequestConfiguration(*configuration);

    // Fetched here so that the SDK callback, which may run on another thread, reads no field of
    // this adapter. With no executor the answer is dropped: the state stays Started and the
    // scripts are not initialised.
    shell::IMainThreadExecutor* executor = _mainThreadExecutor ? &_mainThreadExecutor->CrossThreadEntry() : nullptr;
    std::weak_ptr<bool> alive = _alive;
    sdk::gma::MobileAds::Initialize([executor, alive, onFinish = std::move(onFinish)](const sdk::gma::InitializationStatus&) {
        // Any thread; the status is not examined.
        if (!executor) return;
        executor->ExecuteInMainThread([alive, onFinish] {
            // Advances even when this adapter has gone, because the SDK has started for the
            // process; only the callback depends on the adapter.
            _state = InitState::Finished;
            auto live = alive.lock();
            if (live && *live && onFinish) onFinish();
        });
    });
}

// Looks in _ads alone, so a format that was not requested gives an empty list although its script
// object exists.
std::vector<const BaseAdScript*> AdmobImplementation::ScriptsOf(AdsType adsType, const char* operation) const {
    std::vector<const BaseAdScript*> found;
    for (const BaseAdScript* script : _ads)
        if (script->GetAdsType() == adsType) found.push_back(script);
    if (found.size() > 1)
        shell::StringXts::LogEditor(fmt::format("Error in {}(AdsType): few Admob scripts have ads type {}", operation,
                                                ToString(adsType)),
                                    RED);
    return found;
}

bool AdmobImplementation::IsReadyForShow(AdsType adsType) const {
    std::vector<const BaseAdScript*> found = ScriptsOf(adsType, "IsReadyForShow");
    return !found.empty() && found.front()->IsReadyToShow();
}

bool AdmobImplementation::IsExecutionNow(AdsType adsType) const {
    // One executing script of the format is enough, whereas IsReadyForShow asks just the first one
    // found.
    for (const BaseAdScript* script : ScriptsOf(adsType, "IsExecutionNow"))
        if (script->IsExecutingNow()) return true;
    return false;
}

void AdmobImplementation::HandleAppOpenRequest() {
    if (_appOpenEventDispatcher) _appOpenEventDispatcher->DispatchShowEvent(this);
}

// Leaves the process-wide start state as it is, so InitAdmob still throws if it is called again
// after a start.
void AdmobImplementation::Dispose() {
    for (BaseAdScript* script : _ads) script->Dispose();
    _appOpen.UnsubscribeOnAppOpenRequest(_appOpenRequestListener);
    _appOpenRequestListener = 0;
}

}  // namespace ads
