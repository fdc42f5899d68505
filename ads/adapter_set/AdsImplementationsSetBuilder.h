#pragma once
// Which ad adapters a build has, by its target store, in their starting order.
#include <functional>
#include <map>

#include "ads/contracts/IAdsDebugInfo.h"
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
    // Throws std::out_of_range for a store with no step (DEFAULT).
    ImplementationList Build(CrossPromoAdsView* crossPromoAdsView, engine::DiContainer& container);
    // The same for a given store.
    ImplementationList Build(CrossPromoAdsView* crossPromoAdsView, engine::DiContainer& container,
                             shell::StoreId store);

private:
    void GooglePlayStore();
    void AppStore() {}
    void AmazonStore() {}
    void HuaweiStore() {}
    void YandexStore() {}
    void CrazyGamesStore() {}
    void GamePixStore() {}
    void GameDistributionStore() {}
    // The house ads alone; no store selects it.
    void OryxEditor();

    CrossPromoAdsView* _crossPromoAdsView = nullptr;
    ImplementationList _implementations;
    std::map<shell::StoreId, std::function<void()>> _storeBuilder;
    shell::IExternalCmdsService* _externalCmdsService = nullptr;  // held; no step uses it
    engine::DiContainer* _diContainer = nullptr;
};

}  // namespace ads
