#include "composition/MonetizationInstaller.h"

#include "ads/adapter_set/AdsImplementationsSetBuilder.h"
#include "ads/adapter_set/AppOpenEventDispatcher.h"
#include "ads/contracts/IAdsDebugInfo.h"
#include "ads/contracts/IAdsService.h"
#include "ads/contracts/IAppOpenEventDispatcher.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "ads/service/AdsService.h"
#include "consent/ConsentImplementation.h"
#include "consent/ConsentService.h"
#include "consent/IConsentService.h"
#include "consent/IConsentServiceDebug.h"
#include "debug_tools/CheatService.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInitializable.h"
#include "shell/config/AppConfigProvider.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/external/ExternalCmdsService.h"
#include "shell/external/IExternalCmdsService.h"
#include "shell/external/PortalPageListener.h"
#include "shell/runtime/ApplicationEventService.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/ISignalService.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"
#include "shell/runtime/SignalService.h"

namespace shell {

void MonetizationInstaller::Install(engine::DiContainer& container,
                                    engine::SceneObject* adsService,
                                    engine::SceneObject* cheatService) {
    // Reads the configuration at once, so a broken one stops the installation here.
    container.BindInterfacesAndSelfTo<AppConfigProvider, IAppConfigProvider>().NonLazy();

    // Its injection builds the store's adapters; the template carries the house-ad view.
    container.BindInterfacesAndSelfTo<ads::AdsService, ads::IAdsService, ads::IAdsDebugInfo>()
        .FromTemplateCopy(adsService)
        .NonLazy();

    container
        .BindInterfacesAndSelfTo<consent::ConsentService, consent::IConsentService, consent::IConsentServiceDebug,
                                 engine::IInitializable>()
        .NonLazy();

    // The debug tool bar decides at wake-up whether it is on, so its copy is made at once.
    container.Bind<debug_tools::CheatService>().FromTemplateCopy(cheatService).NonLazy();

    container.Bind<ads::IAppOpenEventDispatcher>().To<ads::AppOpenEventDispatcher>();

    container.Bind<ApplicationEventService>().FromNewComponentOnNewObject().NonLazy();

    container.Bind<GlobalRoutinePlayer>().FromNewComponentOnNewObject();

    container.Bind<IMainThreadExecutor>().To<OryxMainThreadDispatcher>().FromNewComponentOnNewObject();

    container.Bind<IExternalCmdsService>().To<ExternalCmdsService>().FromNewComponentOnNewObject();

    container.Bind<ISignalService>().To<SignalService>().NonLazy();

    // Silent on builds that no page hosts.
    container.BindInterfacesAndSelfTo<PortalPageListener, engine::IInitializable>()
        .FromNewComponentOnNewObject()
        .NonLazy();

    // What the services above are made with: the store's adapter set and the priority step (asked
    // for by the ads service's injection) and the consent back end's factory (by the consent
    // service's), which makes the UMP back end.
    container.Bind<ads::AdsImplementationsSetBuilder>();
    container.Bind<ads::RemotePriorityAndDisabling>();
    container.Bind<consent::ConsentImplementation>();
}

}  // namespace shell
