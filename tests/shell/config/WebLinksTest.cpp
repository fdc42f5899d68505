/*
 * Checks which link each store uses for rating the game and for showing more games, and how those
 * links change on a build without store apps. A link is picked by store id, passed through
 * ForThisPlatform, and ends in the list of opened URLs that Platform keeps. That list, the
 * store-apps override and the parental gate setting are static and outlive a test, so tests that
 * change the overrides put them back to nullopt at the end.
 */
#include "shell/config/WebLinks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "shell/config/BuildSettings.h"
#include "shell/gate/ParentalGate.h"
#include "shell/config/TargetStore.h"

using engine::Platform;
using shell::StoreId;
using shell::WebLinks;

namespace {
// The market and appmarket links are meant for a store app, the https ones for a browser. The
// tables below use both forms, as input and as expected output.
const std::string GP_LISTING = "market://details?id=com.quillfable.pavlette";
const std::string GP_WEB_LISTING = "https://play.google.com/store/apps/details?id=com.quillfable.pavlette";
const std::string HUAWEI_LISTING = "appmarket://details?id=com.quillfable.pavlette.huawei";
const std::string GP_MORE = "market://search?q=pub:Quillfable%20Games";
const std::string GP_WEB_MORE = "https://play.google.com/store/apps/developer?id=Quillfable+Games";
}  // namespace

TEST(WebLinksTest, EachStoreRatesAndShowsMoreGamesThroughItsOwnLinks) {
    struct Case {
        StoreId store;
        std::string rate;
        std::string more;
    };
    // Stores without a row of their own kind fall back to the Google Play web pages, so DEFAULT
    // and STORE_PIX expect the same pair. STORE_HUAWEI mixes the forms: an app link for rating, a
    // web page for more games.
    const Case cases[] = {
        {StoreId::DEFAULT, GP_WEB_LISTING, GP_WEB_MORE},
        {StoreId::STORE_GOOGLEPLAY, GP_LISTING, GP_MORE},
        {StoreId::STORE_APPSTORE, std::string(WebLinks::IOS_LISTING), std::string(WebLinks::IOS_MORE_GAMES)},
        {StoreId::STORE_AMAZON, GP_WEB_LISTING, GP_WEB_MORE},
        {StoreId::STORE_HUAWEI, HUAWEI_LISTING, std::string(WebLinks::HUAWEI_MORE_GAMES)},
        {StoreId::STORE_YANDEX, GP_WEB_LISTING, GP_WEB_MORE},
        {StoreId::STORE_CRAZY, GP_WEB_LISTING, GP_WEB_MORE},
        {StoreId::STORE_PIX, GP_WEB_LISTING, GP_WEB_MORE},
        {StoreId::STORE_DISTRIBUTION, GP_WEB_LISTING, GP_WEB_MORE},
    };
    // A store id added to ALL_STORE_IDS without a row here stops the test, so a new store cannot
    // go unchecked.
    ASSERT_EQ(std::size(cases), shell::ALL_STORE_IDS.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(shell::StoreIdName(c.store)));
        EXPECT_EQ(WebLinks::RateGameUrl(c.store), c.rate);
        EXPECT_EQ(WebLinks::MoreGamesUrl(c.store), c.more);
    }
}

TEST(WebLinksTest, AppStoreAndHuaweiPagesAreSecureWebAddresses) {
    for (std::string_view url : {WebLinks::IOS_LISTING, WebLinks::IOS_MORE_GAMES, WebLinks::HUAWEI_MORE_GAMES}) {
        SCOPED_TRACE(std::string(url));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test that does not scan the rest of the text.
        EXPECT_EQ(url.rfind("https://", 0), 0u);
        EXPECT_EQ(url.find(' '), std::string_view::npos);
    }
    EXPECT_EQ(WebLinks::IOS_LISTING.rfind("https://apps.apple.com/", 0), 0u);
    EXPECT_EQ(WebLinks::HUAWEI_MORE_GAMES.rfind("https://appgallery.huawei.com/", 0), 0u);
}

TEST(WebLinksTest, AmazonLinksPointAtThisGame) {
    EXPECT_EQ(WebLinks::ANDROID_LISTING_AMAZON, "amzn://apps/android?p=com.quillfable.pavlette");
    EXPECT_EQ(WebLinks::ANDROID_LISTING_WEB_AMAZON, "https://www.amazon.com/gp/mas/dl/android?p=com.quillfable.pavlette");
    EXPECT_EQ(WebLinks::ANDROID_MORE_GAMES_AMAZON, "amzn://apps/android?p=com.quillfable.pavlette&showAll=1");
    EXPECT_EQ(WebLinks::ANDROID_MORE_GAMES_WEB_AMAZON,
              "https://www.amazon.com/gp/mas/dl/android?p=com.quillfable.pavlette&showAll=1");
}

TEST(WebLinksTest, OperationsOpenTheLinksOfThisBuildsStoreThroughThePlatform) {
    const StoreId store = shell::TargetStore::StoreId();
    for (const bool storeApps : {true, false}) {
        SCOPED_TRACE(storeApps ? "with the store apps" : "on this desktop build");
        // True forces the answer that store apps exist; nullopt drops the override, and the
        // build's own answer applies again.
        WebLinks::SetStoreAppsAvailable(storeApps ? std::optional<bool>(true) : std::nullopt);
        // The list is emptied on each pass, or the second pass would also find the two links
        // opened by the first.
        Platform::ClearOpenedUrls();
        WebLinks::RateGame();
        WebLinks::OpenMoreGames();
        // With store apps the raw links are expected; without them the same links go through
        // ForThisPlatform first. The order matters too: the rating link is opened before the one
        // for more games.
        const std::vector<std::string> expected =
            storeApps ? std::vector<std::string>{std::string(WebLinks::RateGameUrl(store)),
                                                 std::string(WebLinks::MoreGamesUrl(store))}
                      : std::vector<std::string>{WebLinks::ForThisPlatform(std::string(WebLinks::RateGameUrl(store))),
                                                 WebLinks::ForThisPlatform(std::string(WebLinks::MoreGamesUrl(store)))};
        EXPECT_EQ(Platform::OpenedUrls(), expected);
        // Comparing with ForThisPlatform alone would also pass if both sides kept an app link, so
        // this checks separately that only web pages were opened.
        if (!storeApps) {
            for (const std::string& url : Platform::OpenedUrls()) EXPECT_TRUE(url.starts_with("https://")) << url;
        }
    }
    WebLinks::SetStoreAppsAvailable(std::nullopt);
    Platform::ClearOpenedUrls();
}

// A build without the store apps (desktop, web) opens each store app's link as its web page.
TEST(WebLinksTest, StoreAppLinksBecomeTheStoresWebPagesWhereThereAreNoStoreApps) {
    struct Case {
        std::string link;
        std::string page;
    };
    // The game's own links have fixed pages: its publisher search turns into the developer page,
    // and its Huawei listing into the address in BuildSettings. For other games the page is built
    // from the link, so the id com.quillfable.duovela or the query dress%20up is carried over
    // unchanged.
    const Case cases[] = {
        {GP_LISTING, GP_WEB_LISTING},
        {GP_MORE, GP_WEB_MORE},
        {HUAWEI_LISTING, std::string(shell::BuildSettings::HUAWEI_LISTING_WEB)},
        {std::string(WebLinks::ANDROID_LISTING_AMAZON), std::string(WebLinks::ANDROID_LISTING_WEB_AMAZON)},
        {std::string(WebLinks::ANDROID_MORE_GAMES_AMAZON), std::string(WebLinks::ANDROID_MORE_GAMES_WEB_AMAZON)},
        // Another game's links, as house ads have them.
        {"market://details?id=com.quillfable.duovela", "https://play.google.com/store/apps/details?id=com.quillfable.duovela"},
        {"market://search?q=dress%20up", "https://play.google.com/store/search?q=dress%20up"},
        {"appmarket://details?id=com.quillfable.duovela", "https://appgallery.huawei.com/search/com.quillfable.duovela"},
        // Web pages and other links stay as they are.
        {GP_WEB_LISTING, GP_WEB_LISTING},
        {std::string(WebLinks::IOS_LISTING), std::string(WebLinks::IOS_LISTING)},
        {"itms-apps://apps.apple.com/app/id1", "itms-apps://apps.apple.com/app/id1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebLinks::WebPageOf(c.link), c.page) << c.link;
        // With no override set, ForThisPlatform has to agree with WebPageOf on a desktop build.
        EXPECT_EQ(WebLinks::ForThisPlatform(c.link), c.page) << c.link;
    }
    // Once store apps are said to exist, ForThisPlatform must hand back each link untouched,
    // including those that have a web page.
    WebLinks::SetStoreAppsAvailable(true);
    for (const Case& c : cases) EXPECT_EQ(WebLinks::ForThisPlatform(c.link), c.link);
    WebLinks::SetStoreAppsAvailable(std::nullopt);
}

// A link the platform cannot open is said so in one error line, never in silence.
TEST(WebLinksTest, ALinkThePlatformCannotOpenGetsOneLogLine) {
    engine::LogCapture log;
    Platform::ClearOpenedUrls();
    // With the gate not required, OpenLink goes on to the platform without a check by a grown-up,
    // so the log line comes from the attempt to open the link.
    shell::ParentalGate::SetRequired(false);
    shell::ParentalGate::OpenLink(WebLinks::ForThisPlatform("itms-apps://apps.apple.com/app/id1"));
    EXPECT_TRUE(Platform::OpenedUrls().empty());
    // This has to be an ASSERT, because the next line reads element 0 of the error texts and would
    // run past the end of an empty list.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(log.Texts(engine::LogLevel::Error)[0].find("itms-apps://apps.apple.com/app/id1"), std::string::npos);
    shell::ParentalGate::SetRequired(std::nullopt);
}
