#pragma once
// Reads the application configuration (AppConfig) from its JSON text.
//
// Format: one JSON object whose keys are the member names of AppConfig; sections are objects
// whose keys are the member names of MobileStoreConfig and CrossPromoConfig.
//   {
//     "AppId": "com.quillfable.pavlette",
//     "MobileStoreConfigs": { "STORE_GOOGLEPLAY": { "BannerCheckDelaySeconds": 30, ... }, ... },
//     "CrossPromoConfig": { "AvailableCrossPromos": { "DEFAULT": ["com.quillfable.duovela"] } },
//     "LocalizedAppName": { "en": "Pavlette" },
//     "LocalizedAppNameStores": { "STORE_AMAZON": { "en": "..." } },
//     "Links": { "STORE_GOOGLEPLAY": "https://..." },
//     "OverrideAppID": { "STORE_HUAWEI": "..." }, "Rating": 4.5, "VotesCount": 120
//   }
// - A missing key, or a null value, keeps the member's default.
// - Store keys are enumerator names ("STORE_GOOGLEPLAY"); their decimal values ("1") are
//   accepted too. The same store twice is an error.
// - Admob_appOpenOrientation is a ScreenOrientation name ("Portrait") or its number;
//   Account an AccountId name ("QuillfableGames") or its number.
// - 32-bit integers must be whole JSON numbers in range (30, not 30.0 or "30"); bools are
//   true/false, not 0/1.
// - A value of the wrong type or out of range is an error naming the member's path
//   ("MobileStoreConfigs.STORE_GOOGLEPLAY.Admob_waitLoadAfterErrorSeconds"): a configuration
//   that says something other than what it means must not start with silent defaults.
// - Unknown keys are ignored with a warning (a misspelt key would otherwise vanish silently);
//   keys beginning with "_" are comments and ignored without one.
#include <string_view>

#include "shell/config/AppConfig.h"

namespace shell {

class AppConfigReader {
public:
    // `source` names the text in messages (a resource path). Throws std::runtime_error naming
    // the source and, for malformed JSON, the line, column and byte of the fault.
    static AppConfig Parse(std::string_view text, std::string_view source);
};

}  // namespace shell
