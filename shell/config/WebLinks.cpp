/*
 * Picks the link for the build's target store and hands it to the parental gate to open. RateGame
 * and OpenMoreGames both allow the store schemes, choose a link by store, turn it into a web page
 * unless store apps are available, and then call ParentalGate::OpenLink. The availability setting
 * is process-wide and counts as no while unset.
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
        // Stores without a case, Amazon and the web portals among them, get the Google Play web
        // page.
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

void WebLinks::AllowStoreSchemes() {
    for (std::string_view link : {ANDROID_LISTING, ANDROID_LISTING_HUAWEI, ANDROID_LISTING_AMAZON})
        engine::Platform::AllowUrlScheme(link.substr(0, link.find(':')));
}

void WebLinks::RateGame() {
    AllowStoreSchemes();
    ParentalGate::OpenLink(ForThisPlatform(std::string(RateGameUrl(TargetStore::StoreId()))));
}

void WebLinks::OpenMoreGames() {
    AllowStoreSchemes();
    ParentalGate::OpenLink(ForThisPlatform(std::string(MoreGamesUrl(TargetStore::StoreId()))));
}

namespace {

std::optional<bool>& StoreAppsSetting() {
    static std::optional<bool> available;
    return available;
}

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

void WebLinks::SetStoreAppsAvailable(std::optional<bool> available) { StoreAppsSetting() = available; }

bool WebLinks::StoreAppsAvailable() { return StoreAppsSetting().value_or(false); }

std::string WebLinks::ForThisPlatform(const std::string& url) {
    return StoreAppsAvailable() ? url : WebPageOf(url);
}

std::string WebLinks::WebPageOf(const std::string& url) {
    // This game's own links first: their web pages are settings, not derived from the link.
    if (url == ANDROID_MORE_GAMES) return std::string(ANDROID_MORE_GAMES_WEB);
    // Must come before the table, whose appmarket rule would also match this link.
    if (url == ANDROID_LISTING_HUAWEI) return std::string(BuildSettings::HUAWEI_LISTING_WEB);
    const std::string googlePlay(BuildSettings::GOOGLE_PLAY_WEB);
    struct Rule {
        std::string_view prefix;
        std::string replacement;
    };
    const Rule rules[] = {
        {"market://details?", googlePlay + "store/apps/details?"},
        {"market://search?", googlePlay + "store/search?"},
        {"amzn://apps/android?", std::string(BuildSettings::AMAZON_WEB) + "gp/mas/dl/android?"},
        {"appmarket://details?id=", std::string(BuildSettings::HUAWEI_SEARCH_WEB)},
    };
    for (const Rule& rule : rules)
        if (StartsWith(url, rule.prefix)) return rule.replacement + url.substr(rule.prefix.size());
    return url;
}

}  // namespace shell
