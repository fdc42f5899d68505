#include "composition/BootStrapInstaller.h"

#include "ads/service/AdsService.h"
#include "composition/MonetizationInstaller.h"
#include "engine/di/DiContainer.h"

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
    // RewardedInterstitial is not prepared.
    if (auto* adsService = _container->Resolve<ads::AdsService>())
        adsService->Init({ads::AdsType::AppOpen, ads::AdsType::Banner, ads::AdsType::Interstitial, ads::AdsType::Reward});
}

}  // namespace shell
