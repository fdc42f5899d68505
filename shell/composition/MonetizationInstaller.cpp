#include "shell/composition/MonetizationInstaller.h"

#include "ads/service/AdsServiceWithoutAdapters.h"
#include "consent/ConsentService.h"
#include "consent/IConsentService.h"
#include "consent/IConsentServiceDebug.h"
#include "debug_tools/CheatService.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInitializable.h"
#include "shell/config/AppConfigProvider.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/runtime/ApplicationEventService.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/ISignalService.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"
#include "shell/runtime/SignalService.h"

namespace shell {

void MonetizationInstaller::Install(engine::DiContainer& container,
                                    [[maybe_unused]] engine::SceneObject* adsService,
                                    engine::SceneObject* cheatService) {
    // Reads the configuration at once, so a broken one stops the installation here.
    container.BindInterfacesAndSelfTo<AppConfigProvider, IAppConfigProvider>().NonLazy();

    // Until the ads service with its adapters exists, the service of a store without adapters stands
    // in its place. The real one: AdsService, self and IAdsService, IAdsDebugInfo; from a copy of
    // `adsService`; eager.
    container.Bind<ads::IAdsService>().To<ads::AdsServiceWithoutAdapters>().NonLazy();

    container
        .BindInterfacesAndSelfTo<consent::ConsentService, consent::IConsentService, consent::IConsentServiceDebug,
                                 engine::IInitializable>()
        .NonLazy();

    // The debug tool bar decides at wake-up whether it is on, so its copy is made at once.
    container.Bind<debug_tools::CheatService>().FromTemplateCopy(cheatService).NonLazy();

    // IAppOpenEventDispatcher to AppOpenEventDispatcher (ads/adapter_set, not written yet); lazy.

    container.Bind<ApplicationEventService>().FromNewComponentOnNewObject().NonLazy();

    container.Bind<GlobalRoutinePlayer>().FromNewComponentOnNewObject();

    container.Bind<IMainThreadExecutor>().To<OryxMainThreadDispatcher>().FromNewComponentOnNewObject();

    // IExternalCmdsService to ExternalCmdsService (shell/external, not written yet): new component on
    // a new object; lazy.

    container.Bind<ISignalService>().To<SignalService>().NonLazy();
}

}  // namespace shell
