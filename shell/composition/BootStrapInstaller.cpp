#include "shell/composition/BootStrapInstaller.h"

#include "engine/di/DiContainer.h"
#include "shell/composition/MonetizationInstaller.h"

namespace shell {

void BootStrapInstaller::Reflect(engine::ClassBuilder<BootStrapInstaller>& b) {
    b.Field("_adsService", &BootStrapInstaller::_adsService, engine::Private)
        .Field("_cheatService", &BootStrapInstaller::_cheatService, engine::Private);
}

void BootStrapInstaller::InstallBindings(engine::DiContainer& container) {
    _container = &container;
    // First, so that this Initialize starts the ads service before the other services initialise.
    container.BindInterfacesTo<BootStrapInstaller, engine::IInitializable>().FromInstance(this);
    MonetizationInstaller::Install(container, _adsService.Get(), _cheatService.Get());
}

void BootStrapInstaller::Initialize() {
    // Once AdsService exists: _container->Resolve<AdsService>()->Init with the formats AppOpen,
    // Banner, Interstitial and Reward, in that order (RewardedInterstitial is not prepared).
}

}  // namespace shell
