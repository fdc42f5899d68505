/*
 * Picks the applications to promote for a store, falling back to the DEFAULT list, and draws one
 * of them at random.
 */
#include "shell/config/CrossPromoConfig.h"

#include "shell/config/TargetStore.h"

namespace shell {

const std::vector<std::string>* CrossPromoConfig::GetPromosList() const {
    return GetPromosList(TargetStore::StoreId());
}

const std::vector<std::string>* CrossPromoConfig::GetPromosList(StoreId store) const {
    // An entry that exists but is empty still wins over DEFAULT, so BackFillAppId finds nothing
    // for that store. The pointer refers into the map and is valid only while that entry stays.
    if (auto it = AvailableCrossPromos.find(store); it != AvailableCrossPromos.end())
        return &it->second;
    if (auto it = AvailableCrossPromos.find(StoreId::DEFAULT); it != AvailableCrossPromos.end()) return &it->second;
    return nullptr;
}

std::optional<std::string> CrossPromoConfig::BackFillAppId(const ListExtensions::RandomRange& random) const {
    const std::vector<std::string>* list = GetPromosList();
    if (ListExtensions::IsNullOrEmpty(list)) return std::nullopt;
    return ListExtensions::GetRandomItem(list, random);
}

void CrossPromoConfig::DebugFillExampleData() {
    AvailableCrossPromos.clear();
    AvailableCrossPromos[TargetStore::StoreId()] = {"com.dressup.duovela"};
    AvailableCrossPromos[StoreId::DEFAULT] = {"com.dressup.duovela"};
}

}  // namespace shell
