/*
 * Chooses the rating and more-games links by store and opens them through the parental gate. The
 * two open operations ask TargetStore for the store, so the choice is fixed per build, while the
 * lookups accept any store.
 */
#include "shell/config/WebLinks.h"

#include <string>

#include "engine/platform/Platform.h"
#include "shell/config/TargetStore.h"
#include "shell/gate/ParentalGate.h"

namespace shell {

std::string_view WebLinks::RateGameUrl(StoreId store) {
    switch (store) {
        case StoreId::STORE_GOOGLEPLAY: return ANDROID_LISTING;
        case StoreId::STORE_APPSTORE: return IOS_LISTING;
        case StoreId::STORE_HUAWEI: return ANDROID_LISTING_HUAWEI;
        // Stores without a case of their own, STORE_AMAZON and DEFAULT among them, get the Google
        // Play web page.
        default: return ANDROID_LISTING_WEB;
    }
}

std::string_view WebLinks::MoreGamesUrl(StoreId store) {
    switch (store) {
        case StoreId::STORE_GOOGLEPLAY: return ANDROID_MORE_GAMES;
        case StoreId::STORE_APPSTORE: return IOS_MORE_GAMES;
        case StoreId::STORE_HUAWEI: return HUAWEI_MORE_GAMES;
        default: return ANDROID_MORE_GAMES_WEB;
    }
}

void WebLinks::RateGame() { ParentalGate::OpenLink(std::string(RateGameUrl(TargetStore::StoreId()))); }

void WebLinks::OpenMoreGames() { ParentalGate::OpenLink(std::string(MoreGamesUrl(TargetStore::StoreId()))); }

}  // namespace shell
