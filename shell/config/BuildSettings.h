#pragma once
// Settings of this build that are not program logic: the maker's publisher names, store web
// addresses and configuration servers. Everything of the kind lives here and nowhere else.
// Values marked PLACEHOLDER stand in until the real listing or server exists; replace them
// before a store release.
#include <array>
#include <string_view>

namespace shell {

struct BuildSettings {
    // --- The product (handed to the engine at start-up by ProductIdentity::Apply)
    // The game's name as the player sees it; it also names the data folder.
    static constexpr std::string_view PRODUCT_NAME = "Pavlette";
    // The maker; the data folder sits in a folder of this name.
    static constexpr std::string_view COMPANY_NAME = "Quillfable";
    // "major.minor.patch"; PAVLETTE_VERSION overrides it at compile time.
#ifdef PAVLETTE_VERSION
    static constexpr std::string_view PRODUCT_VERSION = PAVLETTE_VERSION;
#else
    static constexpr std::string_view PRODUCT_VERSION = "1.0.0";
#endif

    // The maker's publisher name on Google Play; the more-games links search and open it.
    static constexpr std::string_view PUBLISHER_NAME = "Quillfable Games";

    // Display names of the maker's five publisher accounts, indexed by AccountId.
    // PLACEHOLDER: only "Quillfable Games" is known to be in use.
    static constexpr std::array<std::string_view, 5> ACCOUNT_DISPLAY_NAMES = {
        "Quillfable Games", "Quillfable Kids", "Quillfable Studio", "Quillfable Arcade", "Quillfable Learning",
    };

    // Google Play web site, with the trailing "/" that the listing paths follow.
    static constexpr std::string_view GOOGLE_PLAY_WEB = "https://play.google.com/";
    // Amazon web site, with the trailing "/" that the app-store paths follow.
    static constexpr std::string_view AMAZON_WEB = "https://www.amazon.com/";
    // This game's page on the App Store. PLACEHOLDER id.
    static constexpr std::string_view IOS_LISTING = "https://apps.apple.com/app/id0000000000";
    // The maker's developer page on the App Store. PLACEHOLDER id.
    static constexpr std::string_view IOS_DEVELOPER_PAGE = "https://apps.apple.com/developer/quillfable-games/id0000000000";
    // The maker's apps on Huawei AppGallery. PLACEHOLDER: a search for the publisher until the
    // developer page's id is known.
    static constexpr std::string_view HUAWEI_DEVELOPER_PAGE = "https://appgallery.huawei.com/search/Quillfable%20Games";

    // This game's page on Huawei AppGallery's web site, for builds that cannot open the
    // AppGallery app's link. PLACEHOLDER id.
    static constexpr std::string_view HUAWEI_LISTING_WEB = "https://appgallery.huawei.com/app/C000000000";
    // AppGallery's web search, which an application's package name follows (another maker's
    // game of a house ad, whose page id is not known here).
    static constexpr std::string_view HUAWEI_SEARCH_WEB = "https://appgallery.huawei.com/search/";

    // The maker's web site: what house ads link to when the promoted application has no page
    // for the store. PLACEHOLDER host.
    static constexpr std::string_view MAKER_WEB_ADDRESS = "https://www.quillfable.com/";

    // The privacy-policy document, a plain-text file on the maker's web site (PLACEHOLDER host).
    static constexpr std::string_view PRIVACY_POLICY_URL = "https://www.quillfable.com/privacy-policy.txt";

    // Base address of the production configuration server (secure, ends in the path "config").
    // PLACEHOLDER host.
    static constexpr std::string_view CONFIG_SERVER_PROD = "https://config.quillfable.com/config";
    // Host and path of the alpha configuration server, without scheme. PLACEHOLDER host.
    static constexpr std::string_view CONFIG_SERVER_ALPHA = "alpha.quillfable.com/AppConfigs";
    // Base address of the ad-configuration server that serves the remote priority files, with
    // the trailing "/" that the request path follows: the nginx of server/ behind TLS (see the
    // README, "The ad-configuration server"). PAVLETTE_AD_CONFIG_SERVER overrides it for one run.
    // PLACEHOLDER host.
    static constexpr std::string_view AD_CONFIG_SERVER = "https://ads.quillfable.com/";
    // User agent the configuration servers are asked with.
    static constexpr std::string_view CONFIG_SERVER_USER_AGENT =
        "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/55.0.2883.87 Safari/537.36";

    // --- Debug tool bar
    // Preference key that remembers whether the debug tool bar is on (1) or off (0): 17 mixed-case
    // letters and digits. PLACEHOLDER: choose your own before a store release.
    static constexpr std::string_view CHEAT_SERVICE_PREFS_KEY = "qF7dTbR2xKm9WpL4s";
    // Testers' devices as the platform's device identifier reports them (32 lower-case hex
    // characters each). On these the tool bar keeps its state across runs and the hidden button
    // works. PLACEHOLDER: replace with the identifiers your testers read off the general panel.
    static constexpr std::array<std::string_view, 13> TRUSTED_DEVICE_IDS = {
        "00000000000000000000000000000001", "00000000000000000000000000000002",
        "00000000000000000000000000000003", "00000000000000000000000000000004",
        "00000000000000000000000000000005", "00000000000000000000000000000006",
        "00000000000000000000000000000007", "00000000000000000000000000000008",
        "00000000000000000000000000000009", "0000000000000000000000000000000a",
        "0000000000000000000000000000000b", "0000000000000000000000000000000c",
        "0000000000000000000000000000000d",
    };
    // The secret sequence of ten gestures that toggles the tool bar on any device, as gesture
    // numbers: 1 up, 2 down, 3 left, 4 right, 5 tap. PLACEHOLDER: choose your own before a store
    // release and tell only the testers.
    static constexpr std::array<int, 10> CHEAT_GESTURE_CODE = {1, 1, 2, 2, 3, 4, 3, 4, 5, 5};
};

}  // namespace shell
