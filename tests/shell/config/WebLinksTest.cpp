/*
 * Checks which links each store uses for rating the game and for showing more games, and that the
 * operations open them through the platform. The Url functions take the store as an argument, so
 * every store can be tested in one build; RateGame and OpenMoreGames take none and follow the
 * configured store, so they are compared with the Url functions.
 */
#include "shell/config/WebLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "shell/config/TargetStore.h"

using engine::Platform;
using shell::StoreId;
using shell::WebLinks;

namespace {
// The market scheme addresses the store app on the device, while the https form below opens in a
// browser.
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
    // Google Play, the App Store and Huawei have rows of their own; the remaining six stores share
    // the Google Play web pages.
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
    // A store added to ALL_STORE_IDS must get a row here before the test can pass.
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
        EXPECT_EQ(url.rfind("https://", 0), 0u);
        // An address must not hold a raw space; it would have to be encoded, as %20 is in GP_MORE.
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
    // The record of opened addresses is static, so it is emptied first to drop what earlier tests
    // left, and again at the end for those that follow.
    Platform::ClearOpenedUrls();
    WebLinks::RateGame();
    WebLinks::OpenMoreGames();
    // The order counts: the rating link comes first because RateGame was called first.
    EXPECT_EQ(Platform::OpenedUrls(), (std::vector<std::string>{std::string(WebLinks::RateGameUrl(store)),
                                                                std::string(WebLinks::MoreGamesUrl(store))}));
    Platform::ClearOpenedUrls();
}
