#include "shell/composition/MonetizationInstaller.h"

#include "engine/di/DiContainer.h"
#include "shell/config/AppConfigProvider.h"
#include "shell/config/IAppConfigProvider.h"

namespace shell {

void MonetizationInstaller::Install(engine::DiContainer& container,
                                    [[maybe_unused]] engine::SceneObject* adsService,
                                    [[maybe_unused]] engine::SceneObject* cheatService) {
    // Reads the configuration at once, so a broken one stops the installation here.
    container.BindInterfacesAndSelfTo<AppConfigProvider, IAppConfigProvider>().NonLazy();

    // AdsService (ads/service, not written yet): self and IAdsService, IAdsDebugInfo; from a copy of
    // `adsService`; eager.

    // ConsentService (consent, not written yet): self and IConsentService, IConsentServiceDebug,
    // engine::IInitializable; eager.

    // CheatService (debug_tools, not written yet): the class itself; from a copy of `cheatService`;
    // eager.

    // IAppOpenEventDispatcher to AppOpenEventDispatcher (ads/adapter_set, not written yet); lazy.

    // ApplicationEventService (shell/runtime): the class itself; new component on a new object; eager.

    // GlobalRoutinePlayer (shell/runtime): the class itself; new component on a new object; lazy.

    // IMainThreadExecutor to OryxMainThreadDispatcher (shell/runtime): new component on a new object;
    // lazy.

    // IExternalCmdsService to ExternalCmdsService (shell/external, not written yet): new component on
    // a new object; lazy.

    // ISignalService to SignalService (shell/runtime): eager.
}

}  // namespace shell
