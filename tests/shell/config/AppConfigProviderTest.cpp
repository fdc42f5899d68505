/*
 * Checks that the configuration provider loads its JSON resource during construction and hands out
 * that same object afterwards. The fixture points the engine's resource root at a temporary
 * directory, lets a test write the text it needs there, and puts the root back when the test ends.
 * Load failures are observed as the message of the exception the constructor throws. The
 * ShippedAppConfigTest tests do without the fixture and read the real file, so they depend on the
 * fixture having restored the root.
 */
#include "shell/config/AppConfigProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "shell/config/AppStatic.h"
#include "shell/config/TargetStore.h"

namespace fs = std::filesystem;
using engine::Resources;
using shell::AppConfigProvider;
using shell::IAppConfigProvider;
using shell::StoreId;

namespace {

// Turns a failed construction into its message, so a test can compare the whole text. An exception
// that is not a std::runtime_error passes through and fails the calling test.
std::string ConstructionError() {
    try {
        AppConfigProvider provider;
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

// A throw-away resource root, so each test decides what the configuration file holds.
class AppConfigProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        _root = fs::temp_directory_path() / ("pavlette_appconfig_" + std::to_string(::getpid()));
        fs::create_directories(_root / "AppConfig");
        Resources::SetRoot(_root);
    }
    void TearDown() override {
        // The root is set through a static call and outlasts the fixture, so it must go back
        // before later tests load resources; otherwise they would look in the directory deleted on
        // the next line.
        Resources::SetRoot(Resources::AssetsDir() / "Resources");
        fs::remove_all(_root);
    }
    // Replaces the whole file. Binary mode writes each line break as the one byte given, which the
    // byte positions in error messages rely on. The temporary stream closes at the end of the
    // statement, so a provider built next reads the complete text.
    void WriteConfig(const std::string& text) {
        std::ofstream(_root / "AppConfig" / "com.quillfable.pavlette.json", std::ios::binary | std::ios::trunc) << text;
    }
    fs::path _root;
};

TEST_F(AppConfigProviderTest, ReadsTheResourceNamedAfterTheApplication) {
    // The resource path carries no extension, while the file that WriteConfig creates for it ends
    // in .json.
    EXPECT_EQ(AppConfigProvider::RESOURCE_PATH, "AppConfig/com.quillfable.pavlette");
    WriteConfig(R"({"AppId": "from-file", "MobileStoreConfigs": {"STORE_GOOGLEPLAY": {"BannerCheckDelaySeconds": 7}}})");
    AppConfigProvider provider;
    EXPECT_EQ(provider.AppConfig().AppId, "from-file");
    EXPECT_EQ(provider.AppConfig().MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY).BannerCheckDelaySeconds, 7);
}

TEST_F(AppConfigProviderTest, ReadsTheResourceOnlyOnce) {
    WriteConfig(R"({"AppId": "first"})");
    AppConfigProvider provider;
    const IAppConfigProvider& asInterface = provider;
    // The address is kept to tell the same object from an equal one loaded anew.
    const shell::AppConfig* first = &asInterface.AppConfig();

    WriteConfig(R"({"AppId": "second"})");
    EXPECT_EQ(&asInterface.AppConfig(), first);
    EXPECT_EQ(asInterface.AppConfig().AppId, "first");

    // With the file gone a second read could not succeed, so an unchanged answer holds even
    // without the resource.
    fs::remove(_root / "AppConfig" / "com.quillfable.pavlette.json");
    EXPECT_EQ(&asInterface.AppConfig(), first);
    EXPECT_EQ(asInterface.AppConfig().AppId, "first");
}

TEST_F(AppConfigProviderTest, MissingResourceFailsConstructionNamingIt) {
    // WriteConfig is not called, so the AppConfig directory exists but is empty.
    EXPECT_EQ(ConstructionError(),
              "AppConfig/com.quillfable.pavlette: configuration resource not found under " + _root.string());
}

TEST_F(AppConfigProviderTest, MalformedResourceFailsConstructionWithResourceAndPosition) {
    WriteConfig("{\n  \"AppId\": \"x\"\n  \"Links\": {}\n}");
    EXPECT_EQ(ConstructionError(),
              "AppConfig/com.quillfable.pavlette: malformed JSON at line 3, column 9 (byte 26): syntax error while "
              "parsing object - unexpected string literal; expected '}'");
}

TEST_F(AppConfigProviderTest, WronglyTypedMemberFailsConstructionWithResourceAndMember) {
    WriteConfig(R"({"MobileStoreConfigs": {"STORE_HUAWEI": {"Admob_waitLoadAfterErrorSeconds": "soon"}}})");
    EXPECT_EQ(ConstructionError(),
              "AppConfig/com.quillfable.pavlette: MobileStoreConfigs.STORE_HUAWEI.Admob_waitLoadAfterErrorSeconds: "
              "expected a 32-bit integer, got string \"soon\"");
}

// The file the game ships with, from the real resource root.
TEST(ShippedAppConfigTest, ParsesCleanlyWithASectionForEveryStore) {
    // The capture has to exist before the provider, because the file is read, and its warnings
    // logged, in the constructor.
    engine::LogCapture log;
    AppConfigProvider provider;
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << "a misspelt key in the shipped file";
    const shell::AppConfig& config = provider.AppConfig();

    EXPECT_EQ(config.AppId, shell::AppStatic::UniqueAppId);
    // Together with the lookup of each store in the loop, the equal size rules out an extra
    // section.
    EXPECT_EQ(config.MobileStoreConfigs.size(), shell::ALL_STORE_IDS.size());
    for (StoreId store : shell::ALL_STORE_IDS) {
        SCOPED_TRACE(std::string(shell::StoreIdName(store)));
        // ASSERT stops the test here, since at() on the next line would throw for a store without
        // a section.
        ASSERT_EQ(config.MobileStoreConfigs.count(store), 1u);
        const shell::MobileStoreConfig& c = config.MobileStoreConfigs.at(store);
        EXPECT_GT(c.BannerCheckDelaySeconds, 0);
        EXPECT_GT(c.InterstitialColdownSeconds, 0);
        for (int delay : {c.Admob_waitLoadAfterNormalSeconds, c.Kidoz_waitLoadAfterNormalSeconds,
                          c.OryxAds_waitLoadAfterNormalSeconds}) {
            EXPECT_GE(delay, 1);
        }
        for (int delay : {c.Admob_waitLoadAfterErrorSeconds, c.Kidoz_waitLoadAfterErrorSeconds,
                          c.OryxAds_waitLoadAfterErrorSeconds}) {
            // The wait after an error has a higher floor than the wait after a normal load: 5
            // seconds against 1.
            EXPECT_GE(delay, 5);
        }
        EXPECT_EQ(config.Links.count(store), 1u);
    }
    // The stores whose build runs the network adapters need their ids.
    const shell::MobileStoreConfig& gp = config.MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY);
    EXPECT_FALSE(gp.Admob_idInterstitial.empty());
    EXPECT_FALSE(gp.Admob_idReward.empty());
    EXPECT_FALSE(gp.Admob_idBanner.empty());
    EXPECT_FALSE(gp.Kidoz_publisherId.empty());
    EXPECT_FALSE(gp.OryxAds_gameId.empty());
    ASSERT_EQ(config.CrossPromoConfig.AvailableCrossPromos.count(StoreId::DEFAULT), 1u);
    EXPECT_FALSE(config.CrossPromoConfig.AvailableCrossPromos.at(StoreId::DEFAULT).empty());
    EXPECT_EQ(config.LocalizedAppName.count("en"), 1u);
    EXPECT_EQ(config.MobileStoreConfigs.count(shell::TargetStore::StoreId()), 1u);
}

// What each store's rules for children's apps allow, as the shipped file says it.
TEST(ShippedAppConfigTest, EachStoresSectionSaysWhatItsRulesForChildrenAllow) {
    // The rows below are filled by position, so the order of these flags is part of the table:
    // swapping two of them would still compile and quietly check the wrong rule.
    struct Row {
        StoreId store;
        bool thirdParty, houseAdLast, interstitialAtStart, quitButton, gate, houseBanner;
    };
    // Read by position, the STORE_APPSTORE row says: third-party ads no, house ad last yes,
    // interstitial at start yes, quit button no, gate yes, house banner yes.
    const Row rows[] = {
        // Families: no interstitial when the app opens.
        {StoreId::STORE_GOOGLEPLAY, true, true, false, true, false, true},
        // Kids category: no third-party ads, a grown-up's gate, iOS apps never quit themselves.
        {StoreId::STORE_APPSTORE, false, true, true, false, true, true},
        {StoreId::STORE_AMAZON, true, true, true, true, false, true},
        {StoreId::STORE_HUAWEI, true, true, true, true, false, true},
        // A web page has nothing to quit; the portal opens the game with its own ad.
        {StoreId::STORE_YANDEX, true, true, false, false, false, false},
        {StoreId::STORE_CRAZY, true, true, false, false, false, false},
        {StoreId::STORE_PIX, true, true, false, false, false, false},
        {StoreId::STORE_DISTRIBUTION, true, true, false, false, false, false},
    };
    AppConfigProvider provider;
    const auto& configs = provider.AppConfig().MobileStoreConfigs;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(shell::StoreIdName(row.store)));
        // A store without a section makes at() throw, which fails the test instead of skipping the
        // row.
        const shell::MobileStoreConfig& c = configs.at(row.store);
        EXPECT_EQ(c.Store_thirdPartyAdsAllowed, row.thirdParty);
        EXPECT_EQ(c.Store_houseAdLast, row.houseAdLast);
        EXPECT_EQ(c.Store_interstitialAtStart, row.interstitialAtStart);
        EXPECT_EQ(c.Store_hasQuitButton, row.quitButton);
        EXPECT_EQ(c.ParentalGate_required, row.gate);
        // A portal may not carry a banner promoting app-store games.
        EXPECT_EQ(c.Store_houseBannerAllowed, row.houseBanner);
        // Every store: a game for children tags every ad request and every consent request.
        EXPECT_TRUE(c.Admob_useSetTagForChildDirectedTreatmentTrue);
        EXPECT_TRUE(c.Admob_useNpa);
        EXPECT_TRUE(c.Consent_tagForUnderAgeOfConsent);
    }
}
