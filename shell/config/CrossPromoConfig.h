#pragma once
// Cross-promotion section of the application configuration. A data record only: the house ads
// choose from it.
#include <map>
#include <string>
#include <vector>

#include "shell/config/StoreId.h"

namespace shell {

struct CrossPromoConfig {
    // Application identifiers that may be promoted, per store; DEFAULT serves every store
    // without its own entry.
    std::map<StoreId, std::vector<std::string>> AvailableCrossPromos;
};

}  // namespace shell
