/*
 * Turns a store into the query link and the file names of its remote priority file. The link and
 * both names take their store part from StoreAlias, which looks it up in a fixed table, so a store
 * without an entry throws before a string is returned. GameTypeAlias works the same way on a table
 * of its own and does not feed the link.
 */
#include "ads/priority/RemotePriorityUriProvider.h"

#include <map>
#include <stdexcept>

#include "ads/contracts/GameTypeId.h"
#include "shell/config/AppStatic.h"
#include "shell/config/ServerUriProvider.h"

namespace ads {

namespace {

const std::map<shell::StoreId, std::string>& StoreAliases() {
    // Built on the first call and kept until the program ends, which is why the alias functions
    // can hand out references into it.
    static const std::map<shell::StoreId, std::string> aliases = {
        {shell::StoreId::STORE_HUAWEI, "huawei"},   {shell::StoreId::STORE_APPSTORE, "ios"},
        {shell::StoreId::STORE_GOOGLEPLAY, "gp"},   {shell::StoreId::STORE_YANDEX, "_yandex"},
        {shell::StoreId::STORE_DISTRIBUTION, "_gd"}, {shell::StoreId::STORE_CRAZY, "_crazy"},
    };
    return aliases;
}

// Only these two game types have an alias; GameTypeAlias throws for another one.
const std::map<GameTypeId, std::string>& GameTypeAliases() {
    static const std::map<GameTypeId, std::string> aliases = {
        {GameTypeId::DressUp, "dressup"},
        {GameTypeId::Quest, "other"},
    };
    return aliases;
}

}  // namespace

const std::string& RemotePriorityUriProvider::StoreAlias(shell::StoreId store) {
    const auto& aliases = StoreAliases();
    auto it = aliases.find(store);
    if (it == aliases.end())
        throw std::out_of_range("RemotePriorityUriProvider: the store '" + std::string(shell::StoreIdName(store)) +
                                "' has no alias");
    return it->second;
}

const std::string& RemotePriorityUriProvider::GameTypeAlias(GameTypeId gameType) {
    const auto& aliases = GameTypeAliases();
    auto it = aliases.find(gameType);
    if (it == aliases.end())
        throw std::out_of_range("RemotePriorityUriProvider: the game type '" + ToString(gameType) + "' has no alias");
    return it->second;
}

std::string RemotePriorityUriProvider::GetLink(shell::StoreId store) {
    return shell::ServerUriProvider::AdConfigUri() + "ads/ads.php?id=" + std::string(shell::AppStatic::UniqueAppId) +
           "&store=" + StoreAlias(store);
}

std::string RemotePriorityUriProvider::GetFileNameWithoutXtFor(shell::StoreId store) {
    // An alias that starts with an underscore keeps it, so STORE_YANDEX gives
    // "remotePriority__yandex" while STORE_GOOGLEPLAY gives "remotePriority_gp".
    return "remotePriority_" + StoreAlias(store);
}

std::string RemotePriorityUriProvider::GetFileNameFor(shell::StoreId store) {
    return GetFileNameWithoutXtFor(store) + ".json";
}

}  // namespace ads
