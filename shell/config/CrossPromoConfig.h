#pragma once
// Cross-promotion section of the application configuration: which applications of the maker
// the house ads may promote, per store.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/runtime/ListExtensions.h"
#include "shell/config/StoreId.h"

namespace shell {

struct CrossPromoConfig {
    // Application identifiers that may be promoted, per store; DEFAULT serves every store
    // without its own entry.
    std::map<StoreId, std::vector<std::string>> AvailableCrossPromos;

    // The target store's list, else DEFAULT's; null when neither key exists.
    const std::vector<std::string>* GetPromosList() const;
    // The same for a build for `store`.
    const std::vector<std::string>* GetPromosList(StoreId store) const;
    // One identifier of GetPromosList drawn uniformly at random, anew at every read; nothing
    // when there is no list or it is empty. `random` replaces the class-wide source (tests).
    std::optional<std::string> BackFillAppId(const ListExtensions::RandomRange& random = {}) const;
    // Example content: the target store and DEFAULT each promote "com.dressup.duovela".
    void DebugFillExampleData();
};

}  // namespace shell
