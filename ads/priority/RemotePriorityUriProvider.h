#pragma once
// The remote priority file's link and file names per store.
#include <string>

#include "ads/contracts/GameTypeId.h"
#include "shell/config/StoreId.h"

namespace ads {

class RemotePriorityUriProvider {
public:
    // Ad-configuration server + "ads/ads.php?id=" + application id + "&store=" + store alias.
    // The three operations throw std::out_of_range for a store without an alias (DEFAULT,
    // STORE_AMAZON, STORE_PIX).
    static std::string GetLink(shell::StoreId store);
    // "remotePriority_" + store alias.
    static std::string GetFileNameWithoutXtFor(shell::StoreId store);
    // The same + ".json".
    static std::string GetFileNameFor(shell::StoreId store);
    // The alias of a store in links and file names ("gp" for Google Play).
    static const std::string& StoreAlias(shell::StoreId store);
    // "dressup" or "other", for the server's game-kind query; this build's link does not use it.
    static const std::string& GameTypeAlias(GameTypeId gameType);
};

}  // namespace ads
