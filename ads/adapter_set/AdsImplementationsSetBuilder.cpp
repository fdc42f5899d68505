/*
 * Turns a store id into the ordered list of ad adapters for that store. Build first loads the
 * store's settings into members, then looks up the store's step in a table and runs it. The steps
 * take no arguments: they read those members and append to one shared list, so they give a correct
 * result only when run from Build. With both kinds of ads allowed and something to promote, Google
 * Play gets four entries, the three networks and then the house ad; with third-party ads forbidden
 * it gets the house ad alone.
 */
#include "ads/adapter_set/AdsImplementationsSetBuilder.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/adapter_set/AdsImplementations.h"
#include "ads/house/BackFillImplementation.h"
#include "ads/house/NoHouseAdsImplementation.h"
#include "ads/networks/portal/PortalImplementation.h"
#include "engine/di/DiContainer.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/TargetStore.h"
#include "shell/external/IExternalCmdsService.h"

namespace ads {

ImplementationList AdsImplementationsSetBuilder::Build(CrossPromoAdsView* crossPromoAdsView,
                                                       engine::DiContainer& container) {
    return Build(crossPromoAdsView, container, shell::TargetStore::StoreId());
}

ImplementationList AdsImplementationsSetBuilder::Build(CrossPromoAdsView* crossPromoAdsView,
                                                       engine::DiContainer& container, shell::StoreId store) {
    _diContainer = &container;
    // Made here if nobody has asked for it yet.
    _externalCmdsService = container.Resolve<shell::IExternalCmdsService>();
    _crossPromoAdsView = crossPromoAdsView;
    // A builder can be used again, so the list and the settings of the previous call are reset
    // before the new store is read.
    _implementations.clear();
    _store = store;
    _storeConfig = {};
    // Stays true only when the container has no configuration provider. With one, a missing or
    // empty promo list for the store turns it false.
    _hasHouseMaterial = true;
    if (const shell::IAppConfigProvider* provider = container.TryResolve<shell::IAppConfigProvider>()) {
        const shell::AppConfig& config = provider->AppConfig();
        if (auto it = config.MobileStoreConfigs.find(store); it != config.MobileStoreConfigs.end())
            _storeConfig = it->second;
        const std::vector<std::string>* promos = config.CrossPromoConfig.GetPromosList(store);
        _hasHouseMaterial = promos && !promos->empty();
    }
    // Filled on the first call and kept for later ones. The entries capture this object rather
    // than a store or container, so each run sees the members Build has just set.
    if (_storeBuilder.empty()) {
        _storeBuilder = {
            {shell::StoreId::STORE_GOOGLEPLAY, [this] { GooglePlayStore(); }},
            {shell::StoreId::STORE_APPSTORE, [this] { AppStore(); }},
            {shell::StoreId::STORE_AMAZON, [this] { AmazonStore(); }},
            {shell::StoreId::STORE_HUAWEI, [this] { HuaweiStore(); }},
            {shell::StoreId::STORE_YANDEX, [this] { YandexStore(); }},
            {shell::StoreId::STORE_CRAZY, [this] { CrazyGamesStore(); }},
            {shell::StoreId::STORE_PIX, [this] { GamePixStore(); }},
            {shell::StoreId::STORE_DISTRIBUTION, [this] { GameDistributionStore(); }},
        };
    }
    auto step = _storeBuilder.find(store);
    if (step == _storeBuilder.end())
        throw std::out_of_range("AdsImplementationsSetBuilder: no adapter set for the store '" +
                                std::string(shell::StoreIdName(store)) + "'");
    step->second();
    // Returns a copy of the list, so the caller and this builder share ownership of the adapters
    // until the next Build clears the member.
    return _implementations;
}

void AdsImplementationsSetBuilder::GooglePlayStore() {
    AppendNetworks([this] { return AdsImplementations::Create(*_diContainer); });
    AppendHouseAd();
}

// The network adapters are made for the Google Play build only; the App Store's Kids category
// forbids third-party ads anyway (its section says so), and a portal's own adapter goes in front
// of the house ad.
void AdsImplementationsSetBuilder::AppStore() { AppendHouseAd(); }
void AdsImplementationsSetBuilder::AmazonStore() { AppendHouseAd(); }
void AdsImplementationsSetBuilder::HuaweiStore() { AppendHouseAd(); }
void AdsImplementationsSetBuilder::YandexStore() { PortalStore(); }
void AdsImplementationsSetBuilder::CrazyGamesStore() { PortalStore(); }
void AdsImplementationsSetBuilder::GamePixStore() { PortalStore(); }
void AdsImplementationsSetBuilder::GameDistributionStore() { PortalStore(); }

// A portal allows ads only through its own SDK, which the hosting page runs.
void AdsImplementationsSetBuilder::PortalStore() {
    AppendNetworks([this] {
        return ImplementationList{std::make_shared<PortalImplementation>(*_diContainer, _externalCmdsService)};
    });
    AppendHouseAd();
}

void AdsImplementationsSetBuilder::AppendNetworks(const std::function<ImplementationList()>& make) {
    if (!_storeConfig.Store_thirdPartyAdsAllowed) return;
    // The range-for keeps the temporary list alive for the whole loop, so moving its pointers out
    // is valid, and their order is kept.
    for (auto& impl : make()) _implementations.push_back(std::move(impl));
}

void AdsImplementationsSetBuilder::AppendHouseAd() {
    // Both conditions must hold. Either way exactly one adapter is appended, so a step that calls
    // this last never leaves the list empty.
    if (_storeConfig.Store_houseAdLast && _hasHouseMaterial)
        _implementations.push_back(
            std::make_shared<BackFillImplementation>(_crossPromoAdsView, _storeConfig.Store_houseBannerAllowed));
    else
        _implementations.push_back(std::make_shared<NoHouseAdsImplementation>());
}

void AdsImplementationsSetBuilder::OryxEditor() {
    _implementations.push_back(std::make_shared<BackFillImplementation>(_crossPromoAdsView));
}

}  // namespace ads
