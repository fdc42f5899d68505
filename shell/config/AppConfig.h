#pragma once
// One application's configuration. Members are the JSON keys (see AppConfigReader for the
// format); the same format describes the promoted applications of the house ads.
#include <cstdint>
#include <map>
#include <string>

#include "shell/config/CrossPromoConfig.h"
#include "shell/config/MobileStoreConfig.h"
#include "shell/config/StoreId.h"

namespace shell {

struct AppConfig {
    std::string AppId;  // application identifier; names the pictures of a promoted application
    // Ad settings per store; each adapter takes the entry of TargetStore::StoreId().
    std::map<StoreId, MobileStoreConfig> MobileStoreConfigs;
    shell::CrossPromoConfig CrossPromoConfig;
    std::map<std::string, std::string> LocalizedAppName;  // language code -> name
    // Per-store overrides of LocalizedAppName.
    std::map<StoreId, std::map<std::string, std::string>> LocalizedAppNameStores;
    std::map<StoreId, std::string> Links;          // store page of the application per store
    std::map<StoreId, std::string> OverrideAppID;  // per-store application identifier; not read
    float Rating = 0.0f;                           // store rating; not read
    std::int32_t VotesCount = 0;                   // number of store votes; not read

    // Kept for the debug tools; there is no example data to fill in.
    void DebugFillExampleData();
};

}  // namespace shell
