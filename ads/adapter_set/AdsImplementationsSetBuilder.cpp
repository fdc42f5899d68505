/*
 * Turns a target store into a list of ad adapters by running the step registered for that store.
 * Build first puts the container and the cross-promo view into members, because the steps take no
 * arguments and read them from there, and steps append to the shared _implementations list. The
 * caller gets a copy of that list, so a later Build leaves earlier lists intact, though the
 * adapters in them are shared pointers.
 */
#include "ads/adapter_set/AdsImplementationsSetBuilder.h"

#include <stdexcept>
#include <string>

#include "ads/adapter_set/AdsImplementations.h"
#include "ads/house/BackFillImplementation.h"
#include "engine/di/DiContainer.h"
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
    // The list is a member that outlives the call; without this a second Build would append its
    // adapters to those of the first.
    _implementations.clear();
    // Filled on the first Build only. The lambdas capture this, so the table is tied to this one
    // object and must not be carried over to a copy of it.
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
    // Only a store missing from the table throws. One whose step has an empty body, such as
    // STORE_AMAZON, gets an empty list.
    auto step = _storeBuilder.find(store);
    if (step == _storeBuilder.end())
        throw std::out_of_range("AdsImplementationsSetBuilder: no adapter set for the store '" +
                                std::string(shell::StoreIdName(store)) + "'");
    step->second();
    return _implementations;
}

void AdsImplementationsSetBuilder::GooglePlayStore() {
    // Network adapters go in first and keep the order Create gave them; the house adapter follows
    // as the last entry.
    for (auto& impl : AdsImplementations::Create(*_diContainer)) _implementations.push_back(std::move(impl));
    _implementations.push_back(std::make_shared<BackFillImplementation>(_crossPromoAdsView));
}

void AdsImplementationsSetBuilder::OryxEditor() {
    _implementations.push_back(std::make_shared<BackFillImplementation>(_crossPromoAdsView));
}

}  // namespace ads
