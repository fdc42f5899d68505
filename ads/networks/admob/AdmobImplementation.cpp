/*
 * Carries the AdMob start from its two waits to the initialised format scripts, and passes
 * app-open requests on to the dispatcher. The request configuration is handed over before
 * Initialize, and the onFinish callback runs on the main thread once the SDK has answered. The
 * static _state belongs to the process and outlives an adapter, while the app-open subscription
 * belongs to one instance and ends in OnDispose.
 */
#include "ads/networks/admob/AdmobImplementation.h"

#include <utility>

#include "ads/networks/admob/AdmobRequestCreator.h"
#include "engine/core/ProcessContext.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "sdk/gma/MobileAds.h"
#include "sdk/ump/ConsentInformation.h"
#include "shell/config/TargetStore.h"
#include "shell/runtime/IMainThreadExecutor.h"

namespace ads {
namespace {

constexpr float POLL_SECONDS = 0.5f;

}  // namespace

AdmobImplementation::WaitForInternetReachability::WaitForInternetReachability()
    : AWaitFor(InternetWait::InternetUnreachable, POLL_SECONDS) {}

// UMP's own gate: ads may be requested once consent was obtained or where it is not required at
// all (most of the world); a wait for "Obtained" alone would never start AdMob there.
AdmobImplementation::WaitForCanRequestAds::WaitForCanRequestAds()
    : AWaitFor([] { return !sdk::ump::ConsentInformation::CanRequestAds(); }, POLL_SECONDS) {}

AdmobImplementation::AdmobImplementation(engine::DiContainer& container) : NetworkAdapter(container, "Admob", _state) {}

void AdmobImplementation::OnInit() {
    _appOpenEventDispatcher = _diContainer->Resolve<IAppOpenEventDispatcher>();
    // Zero means not subscribed, so a repeated Init adds no second listener; OnDispose puts the
    // zero back.
    if (_appOpenRequestListener == 0)
        _appOpenRequestListener = _appOpen.SubscribeOnAppOpenRequest([this] { HandleAppOpenRequest(); });
}

void AdmobImplementation::WaitBeforeStart(std::function<void()> onReady) {
    internetReachability.Wait(_globalRoutinePlayer, [this, onReady = std::move(onReady)] {
        // Nested so that the consent polling begins only after the network wait has ended.
        canRequestAds.Wait(_globalRoutinePlayer, onReady);
    });
}

void AdmobImplementation::InitAdmob(std::function<void()> onFinish) {
    BeginStart("AdMob init error!");

    const shell::MobileStoreConfig& config = _appConfig.MobileStoreConfigs.at(shell::TargetStore::StoreId());
    std::optional<sdk::gma::RequestConfiguration> configuration =
        AdmobRequestCreator::Inst().CreateRequestConfiguration(config);
    // A missing configuration does not stop the start: it is logged and Initialize still runs.
    if (!configuration)
        engine::Log::Error("InitAdmob RequestConfiguration == NULL");
    else
        sdk::gma::MobileAds::SetRequestConfiguration(*configuration);

    // Copied to locals because the SDK may answer on another thread after the adapter is gone,
    // when reading members would be invalid.
    shell::IMainThreadExecutor* executor = _mainThreadExecutor;
    PostToMain post = Poster();
    sdk::gma::MobileAds::Initialize([executor, post, this, onFinish = std::move(onFinish)](
                                        const sdk::gma::InitializationStatus&) {
        // Any thread; the status is not examined. The SDK has started even when this adapter is
        // gone by then.
        if (!executor) return;
        // Goes straight to the executor and captures nothing, so the process-wide state reaches
        // Finished even without this adapter; the instance's own completion goes through post.
        executor->ExecuteInMainThread([] { _state = InitState::Finished; });
        post([this, onFinish] {
            CompleteStart();
            if (onFinish) onFinish();
        });
    });
}

void AdmobImplementation::HandleAppOpenRequest() {
    if (_appOpenEventDispatcher) _appOpenEventDispatcher->DispatchShowEvent(this);
}

void AdmobImplementation::OnDispose() {
    _appOpen.UnsubscribeOnAppOpenRequest(_appOpenRequestListener);
    _appOpenRequestListener = 0;
}

const bool AdmobImplementation::_stateRegistered =
    engine::ProcessContext::RegisterLayerState("ads::AdmobImplementation", [] { _state = InitState::NotStarted; });

}  // namespace ads
