#pragma once
// Store links of this game: rate it, and the maker's other games.
#include <optional>
#include <string>
#include <string_view>

#include "shell/config/AppStatic.h"
#include "shell/config/BuildSettings.h"
#include "shell/config/LinkText.h"
#include "shell/config/StoreId.h"

namespace shell {

class WebLinks {
    // Storage of the assembled links below.
    static constexpr std::string_view APP = AppStatic::UniqueAppId;
    static constexpr LinkText ANDROID_LISTING_TEXT = LinkText("market://details?id=").Append(APP);
    static constexpr LinkText ANDROID_LISTING_HUAWEI_TEXT =
        LinkText("appmarket://details?id=").Append(APP).Append(".huawei");
    static constexpr LinkText ANDROID_LISTING_WEB_TEXT =
        LinkText(BuildSettings::GOOGLE_PLAY_WEB).Append("store/apps/details?id=").Append(APP);
    static constexpr LinkText ANDROID_LISTING_AMAZON_TEXT = LinkText("amzn://apps/android?p=").Append(APP);
    static constexpr LinkText ANDROID_LISTING_WEB_AMAZON_TEXT =
        LinkText(BuildSettings::AMAZON_WEB).Append("gp/mas/dl/android?p=").Append(APP);
    static constexpr LinkText ANDROID_MORE_GAMES_TEXT =
        LinkText("market://search?q=pub:").AppendSpacesAs(BuildSettings::PUBLISHER_NAME, "%20");
    static constexpr LinkText ANDROID_MORE_GAMES_WEB_TEXT = LinkText(BuildSettings::GOOGLE_PLAY_WEB)
                                                                .Append("store/apps/developer?id=")
                                                                .AppendSpacesAs(BuildSettings::PUBLISHER_NAME, "+");
    static constexpr LinkText ANDROID_MORE_GAMES_AMAZON_TEXT = ANDROID_LISTING_AMAZON_TEXT.Append("&showAll=1");
    static constexpr LinkText ANDROID_MORE_GAMES_WEB_AMAZON_TEXT =
        ANDROID_LISTING_WEB_AMAZON_TEXT.Append("&showAll=1");

public:
    static constexpr std::string_view ANDROID_LISTING = ANDROID_LISTING_TEXT.View();
    static constexpr std::string_view ANDROID_LISTING_HUAWEI = ANDROID_LISTING_HUAWEI_TEXT.View();
    static constexpr std::string_view ANDROID_LISTING_WEB = ANDROID_LISTING_WEB_TEXT.View();
    static constexpr std::string_view IOS_LISTING = BuildSettings::IOS_LISTING;
    static constexpr std::string_view ANDROID_LISTING_AMAZON = ANDROID_LISTING_AMAZON_TEXT.View();
    static constexpr std::string_view ANDROID_LISTING_WEB_AMAZON = ANDROID_LISTING_WEB_AMAZON_TEXT.View();
    static constexpr std::string_view ANDROID_MORE_GAMES = ANDROID_MORE_GAMES_TEXT.View();
    static constexpr std::string_view ANDROID_MORE_GAMES_WEB = ANDROID_MORE_GAMES_WEB_TEXT.View();
    static constexpr std::string_view IOS_MORE_GAMES = BuildSettings::IOS_DEVELOPER_PAGE;
    static constexpr std::string_view HUAWEI_MORE_GAMES = BuildSettings::HUAWEI_DEVELOPER_PAGE;
    // The Amazon links are kept for the store pages; neither operation below opens them.
    static constexpr std::string_view ANDROID_MORE_GAMES_AMAZON = ANDROID_MORE_GAMES_AMAZON_TEXT.View();
    static constexpr std::string_view ANDROID_MORE_GAMES_WEB_AMAZON = ANDROID_MORE_GAMES_WEB_AMAZON_TEXT.View();

    // The schemes of the store apps' links (market, appmarket, amzn), which the system's URL
    // handler may then open besides https and http. Idempotent; the operations below call it.
    static void AllowStoreSchemes();

    // Open the link for the target store with the system's URL handler (through ForThisPlatform).
    static void RateGame();
    static void OpenMoreGames();

    // `url` as this platform can open it: a store app's link (market, appmarket, amzn) becomes the
    // store's web page where there are no store apps (desktop and web builds); anything else is
    // left as it is.
    static std::string ForThisPlatform(const std::string& url);
    // Whether the store apps' links open here: no on desktop and web builds, the only ones this
    // program has. Tests and ports set it; nullopt is the build's own answer.
    static void SetStoreAppsAvailable(std::optional<bool> available);
    static bool StoreAppsAvailable();
    // The web page of a store app's link; the link itself when it is none of theirs.
    static std::string WebPageOf(const std::string& url);

    // The links those operations open in a build for `store`.
    static std::string_view RateGameUrl(StoreId store);
    static std::string_view MoreGamesUrl(StoreId store);
};

}  // namespace shell
