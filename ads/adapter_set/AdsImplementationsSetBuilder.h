#pragma once
// Which ad adapters a build has, by its target store, in their starting order. Every store's set
// ends in the house ad, so a rewarded unlock is always served; the store's section of the
// configuration says whether its rules allow the ad networks and the house ad at all.
#include <functional>
#include <map>

#include "ads/contracts/IAdsDebugInfo.h"
#include "shell/config/MobileStoreConfig.h"
#include "shell/config/StoreId.h"

namespace engine {
class DiContainer;
}
namespace shell {
class IExternalCmdsService;
}

namespace ads {

class CrossPromoAdsView;

class AdsImplementationsSetBuilder {
public:
    // The adapters of the target store. `crossPromoAdsView` goes to the house adapter (not owned).
    // The store's settings come from the container's IAppConfigProvider (the defaults, which allow
    // everything, when it has none or the store has no section).
    // Throws std::out_of_range for a store with no step (DEFAULT).
    ImplementationList Build(CrossPromoAdsView* crossPromoAdsView, engine::DiContainer& container);
    // The same for a given store.
    ImplementationList Build(CrossPromoAdsView* crossPromoAdsView, engine::DiContainer& container,
                             shell::StoreId store);

private:
    // Each step appends its store's network adapters, then the house ad.
    void GooglePlayStore();
    void AppStore();
    void AmazonStore();
    void HuaweiStore();
    void YandexStore();
    void CrazyGamesStore();
    void GamePixStore();
    void GameDistributionStore();
    // The four portals: the portal adapter over the command channel, then the house ad.
    void PortalStore();
    // The house ads alone; no store selects it.
    void OryxEditor();

    // Appends the adapters `make` returns, unless the store forbids third-party ads (then `make`
    // is not called: a network adapter starts its SDK's wait as soon as it exists).
    void AppendNetworks(const std::function<ImplementationList()>& make);
    // The house ad where the store allows it and has something to promote; else a dummy.
    void AppendHouseAd();

    shell::StoreId _store = shell::StoreId::DEFAULT;
    shell::MobileStoreConfig _storeConfig;  // of `_store`
    bool _hasHouseMaterial = true;          // the configuration promotes some application in `_store`

    CrossPromoAdsView* _crossPromoAdsView = nullptr;
    ImplementationList _implementations;
    std::map<shell::StoreId, std::function<void()>> _storeBuilder;
    shell::IExternalCmdsService* _externalCmdsService = nullptr;  // held; the portal adapter talks through it
    engine::DiContainer* _diContainer = nullptr;
};

}  // namespace ads
