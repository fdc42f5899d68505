/*
 * Checks how JSON text becomes an AppConfig: which keys fill which members, which defaults stay,
 * and what is reported when the text is wrong. The small helpers parse a string directly, wrap
 * members in a single store section, or turn a thrown error into its message, so no file is
 * involved. Bad values and malformed text must throw with a path or a position, while unknown keys
 * only log a warning and parsing goes on. Tests that look at warnings create their log capture
 * before they parse.
 */
#include "shell/config/AppConfigReader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"

using engine::LogCapture;
using engine::LogLevel;
using shell::AccountId;
using shell::AppConfig;
using shell::AppConfigReader;
using shell::MobileStoreConfig;
using shell::ScreenOrientation;
using shell::StoreId;

namespace {

// The name handed to the parser as the origin of the text. Error and warning messages begin with
// it, which is why the expected strings below start with test.json.
constexpr const char* SOURCE = "test.json";

// Throws on bad input. Tests that expect a failure go through ErrorOf instead.
AppConfig Parse(const std::string& text) { return AppConfigReader::Parse(text, SOURCE); }

// The message of the error Parse raises, or a note that it raised none.
std::string ErrorOf(const std::string& text) {
    try {
        // The parsed result is dropped on purpose: only the exception matters here.
        Parse(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

// Wraps members in the three objects around a store section and closes them again. For example
// "Account": 3 becomes {"MobileStoreConfigs": {"STORE_GOOGLEPLAY": {"Account": 3}}}. The argument
// is pasted in as it stands, so it must be valid JSON members without outer braces.
std::string Section(const std::string& members) {
    return R"({"MobileStoreConfigs": {"STORE_GOOGLEPLAY": {)" + members + "}}}";
}

}  // namespace

TEST(AppConfigReaderTest, OmittedKeysKeepTheirDefaults) {
    // One key is enough to make the section exist; the other members then show what the reader
    // leaves untouched.
    AppConfig config = Parse(Section(R"("BannerCheckDelaySeconds": 30)"));
    ASSERT_EQ(config.MobileStoreConfigs.count(StoreId::STORE_GOOGLEPLAY), 1u);
    const MobileStoreConfig& c = config.MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY);
    EXPECT_EQ(c.BannerCheckDelaySeconds, 30);
    EXPECT_EQ(c.InterstitialColdownSeconds, 0);
    EXPECT_EQ(c.Account, AccountId::QuillfableGames);
    EXPECT_EQ(c.Admob_waitLoadAfterErrorSeconds, 15);
    EXPECT_EQ(c.Admob_waitLoadAfterNormalSeconds, 1);
    EXPECT_EQ(c.Admob_appOpenOrientation, ScreenOrientation::Portrait);
    // The number is pinned as well as the name, because configuration files may give an
    // orientation by its number.
    EXPECT_EQ(static_cast<int>(c.Admob_appOpenOrientation), 1);
    EXPECT_FALSE(c.Admob_useAppOpen);
    EXPECT_FALSE(c.Admob_useSetTagForChildDirectedTreatmentTrue);
    EXPECT_FALSE(c.Admob_useNpa);
    EXPECT_FALSE(c.Admob_useMaxContentRatingG);
    EXPECT_TRUE(c.Admob_testDevices.empty());
    EXPECT_TRUE(c.Admob_idInterstitial.empty());
    EXPECT_EQ(c.OryxAds_waitLoadAfterNormalSeconds, 1);
    EXPECT_EQ(c.OryxAds_waitLoadAfterErrorSeconds, 15);
    EXPECT_FALSE(c.OryxAds_useTestMode);
    EXPECT_EQ(c.Kidoz_waitLoadAfterNormalSeconds, 1);
    EXPECT_EQ(c.Kidoz_waitLoadAfterErrorSeconds, 15);
    EXPECT_EQ(c.Huawei_waitLoadAfterNormalSeconds, 1);
    EXPECT_EQ(c.Huawei_waitLoadAfterErrorSeconds, 15);
    EXPECT_FALSE(c.Huawei_useTestMode);
    EXPECT_EQ(c.Yandex_waitLoadAfterNormalSeconds, 1);
    EXPECT_EQ(c.Yandex_waitLoadAfterErrorSeconds, 15);
    EXPECT_FALSE(c.BackFill_skippableReward);
    // A section without the store's rules is the plain build: everything allowed, no tag.
    EXPECT_TRUE(c.Store_thirdPartyAdsAllowed);
    EXPECT_TRUE(c.Store_houseAdLast);
    EXPECT_TRUE(c.Store_houseBannerAllowed);
    EXPECT_TRUE(c.Store_interstitialAtStart);
    EXPECT_TRUE(c.Store_hasQuitButton);
    EXPECT_FALSE(c.Consent_tagForUnderAgeOfConsent);

    // The top-level members were not in the text either, so they stay empty or zero.
    EXPECT_TRUE(config.AppId.empty());
    EXPECT_TRUE(config.Links.empty());
    EXPECT_TRUE(config.CrossPromoConfig.AvailableCrossPromos.empty());
    EXPECT_EQ(config.Rating, 0.0f);
    EXPECT_EQ(config.VotesCount, 0);
}

// A null counts as a key left out, not as a value of the wrong type. The three keys cover an
// integer, an enumeration and a text.
TEST(AppConfigReaderTest, NullValuesKeepTheirDefaults) {
    AppConfig config = Parse(Section(R"("Admob_waitLoadAfterErrorSeconds": null, "Admob_appOpenOrientation": null,
                                        "Admob_idBanner": null)"));
    const MobileStoreConfig& c = config.MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY);
    EXPECT_EQ(c.Admob_waitLoadAfterErrorSeconds, 15);
    EXPECT_EQ(c.Admob_appOpenOrientation, ScreenOrientation::Portrait);
    EXPECT_TRUE(c.Admob_idBanner.empty());
}

// Every key as configuration files spell it, each set away from its default, so that a
// misspelt key in the reader shows up as a member left at its default.
TEST(AppConfigReaderTest, EveryMemberIsReadFromItsKey) {
    // The values differ from one another as well as from the defaults: waits run 2 to 6 after a
    // normal load and 16 to 20 after an error, and each text id is unique. Two keys swapped in the
    // reader therefore show up too. The store rules default to true, so they are set to false
    // here. A new member needs a key here and a matching check below.
    const std::string text = R"({
      "AppId": "com.example.app",
      "MobileStoreConfigs": {"STORE_AMAZON": {
        "BannerCheckDelaySeconds": 31, "InterstitialColdownSeconds": 61, "Account": "QuillfableLearning",
        "Admob_appIdKey": "a0", "Admob_idInterstitial": "a1", "Admob_idReward": "a2",
        "Admob_idRewardInterstitial": "a3", "Admob_idBanner": "a4", "Admob_idAppopen": "a5",
        "Admob_useAppOpen": true, "Admob_useSetTagForChildDirectedTreatmentTrue": true, "Admob_useNpa": true,
        "Admob_useMaxContentRatingG": true, "Admob_waitLoadAfterNormalSeconds": 2,
        "Admob_waitLoadAfterErrorSeconds": 16, "Admob_appOpenOrientation": "LandscapeLeft",
        "Admob_testDevices": ["d1", "d2"],
        "OryxAds_gameId": "o0", "OryxAds_idInterstitial": "o1", "OryxAds_idReward": "o2", "OryxAds_idBanner": "o3",
        "OryxAds_useTestMode": true, "OryxAds_waitLoadAfterNormalSeconds": 3, "OryxAds_waitLoadAfterErrorSeconds": 17,
        "Kidoz_publisherId": "k0", "Kidoz_securityToken": "k1", "Kidoz_waitLoadAfterNormalSeconds": 4,
        "Kidoz_waitLoadAfterErrorSeconds": 18,
        "Huawei_idInterstitial": "h1", "Huawei_idReward": "h2", "Huawei_idBanner": "h3", "Huawei_idSplash": "h4",
        "Huawei_splashOrientation": "h5", "Huawei_splashTitle": "h6", "Huawei_splashSubText": "h7",
        "Huawei_useTestMode": true, "Huawei_waitLoadAfterNormalSeconds": 5, "Huawei_waitLoadAfterErrorSeconds": 19,
        "Yandex_idInterstitial": "y1", "Yandex_idReward": "y2", "Yandex_idBanner": "y3", "Yandex_idAppOpen": "y4",
        "Yandex_waitLoadAfterNormalSeconds": 6, "Yandex_waitLoadAfterErrorSeconds": 20,
        "BackFill_skippableReward": true, "DISTRIBUTIONAppId": "g1", "ParentalGate_required": true,
        "Store_thirdPartyAdsAllowed": false, "Store_houseAdLast": false, "Store_houseBannerAllowed": false, "Store_interstitialAtStart": false,
        "Store_hasQuitButton": false, "Consent_tagForUnderAgeOfConsent": true}},
      "CrossPromoConfig": {"AvailableCrossPromos": {"DEFAULT": ["p1", "p2"], "STORE_AMAZON": []}},
      "LocalizedAppName": {"en": "Name", "de": "Name DE"},
      "LocalizedAppNameStores": {"STORE_HUAWEI": {"en": "Huawei name"}},
      "Links": {"STORE_GOOGLEPLAY": "https://gp", "STORE_PIX": "https://pix"},
      "OverrideAppID": {"STORE_HUAWEI": "com.example.app.huawei"},
      "Rating": 4.5, "VotesCount": 1234
    })";
    LogCapture log;
    AppConfig config = Parse(text);
    // A key the reader does not know would be logged as ignored, so no warnings means that each
    // key in the text was recognised.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "every key above is a member";

    EXPECT_EQ(config.AppId, "com.example.app");
    // Only the store named in the text gets a section; the reader does not add the others.
    ASSERT_EQ(config.MobileStoreConfigs.size(), 1u);
    const MobileStoreConfig& c = config.MobileStoreConfigs.at(StoreId::STORE_AMAZON);
    EXPECT_EQ(c.BannerCheckDelaySeconds, 31);
    EXPECT_EQ(c.InterstitialColdownSeconds, 61);
    EXPECT_EQ(c.Account, AccountId::QuillfableLearning);
    EXPECT_EQ(c.Admob_appIdKey, "a0");
    EXPECT_EQ(c.Admob_idInterstitial, "a1");
    EXPECT_EQ(c.Admob_idReward, "a2");
    EXPECT_EQ(c.Admob_idRewardInterstitial, "a3");
    EXPECT_EQ(c.Admob_idBanner, "a4");
    EXPECT_EQ(c.Admob_idAppopen, "a5");
    EXPECT_TRUE(c.Admob_useAppOpen);
    EXPECT_TRUE(c.Admob_useSetTagForChildDirectedTreatmentTrue);
    EXPECT_TRUE(c.Admob_useNpa);
    EXPECT_TRUE(c.Admob_useMaxContentRatingG);
    EXPECT_EQ(c.Admob_waitLoadAfterNormalSeconds, 2);
    EXPECT_EQ(c.Admob_waitLoadAfterErrorSeconds, 16);
    EXPECT_EQ(c.Admob_appOpenOrientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(c.Admob_testDevices, (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(c.OryxAds_gameId, "o0");
    EXPECT_EQ(c.OryxAds_idInterstitial, "o1");
    EXPECT_EQ(c.OryxAds_idReward, "o2");
    EXPECT_EQ(c.OryxAds_idBanner, "o3");
    EXPECT_TRUE(c.OryxAds_useTestMode);
    EXPECT_EQ(c.OryxAds_waitLoadAfterNormalSeconds, 3);
    EXPECT_EQ(c.OryxAds_waitLoadAfterErrorSeconds, 17);
    EXPECT_EQ(c.Kidoz_publisherId, "k0");
    EXPECT_EQ(c.Kidoz_securityToken, "k1");
    EXPECT_EQ(c.Kidoz_waitLoadAfterNormalSeconds, 4);
    EXPECT_EQ(c.Kidoz_waitLoadAfterErrorSeconds, 18);
    EXPECT_EQ(c.Huawei_idInterstitial, "h1");
    EXPECT_EQ(c.Huawei_idReward, "h2");
    EXPECT_EQ(c.Huawei_idBanner, "h3");
    EXPECT_EQ(c.Huawei_idSplash, "h4");
    EXPECT_EQ(c.Huawei_splashOrientation, "h5");
    EXPECT_EQ(c.Huawei_splashTitle, "h6");
    EXPECT_EQ(c.Huawei_splashSubText, "h7");
    EXPECT_TRUE(c.Huawei_useTestMode);
    EXPECT_EQ(c.Huawei_waitLoadAfterNormalSeconds, 5);
    EXPECT_EQ(c.Huawei_waitLoadAfterErrorSeconds, 19);
    EXPECT_EQ(c.Yandex_idInterstitial, "y1");
    EXPECT_EQ(c.Yandex_idReward, "y2");
    EXPECT_EQ(c.Yandex_idBanner, "y3");
    EXPECT_EQ(c.Yandex_idAppOpen, "y4");
    EXPECT_EQ(c.Yandex_waitLoadAfterNormalSeconds, 6);
    EXPECT_EQ(c.Yandex_waitLoadAfterErrorSeconds, 20);
    EXPECT_TRUE(c.BackFill_skippableReward);
    EXPECT_EQ(c.DISTRIBUTIONAppId, "g1");
    EXPECT_TRUE(c.ParentalGate_required);
    EXPECT_FALSE(c.Store_thirdPartyAdsAllowed);
    EXPECT_FALSE(c.Store_houseAdLast);
    EXPECT_FALSE(c.Store_houseBannerAllowed);
    EXPECT_FALSE(c.Store_interstitialAtStart);
    EXPECT_FALSE(c.Store_hasQuitButton);
    EXPECT_TRUE(c.Consent_tagForUnderAgeOfConsent);

    const auto& promos = config.CrossPromoConfig.AvailableCrossPromos;
    // The empty list for STORE_AMAZON still creates an entry, so a store that is present without
    // promos stays distinct from a store that is absent.
    ASSERT_EQ(promos.size(), 2u);
    EXPECT_EQ(promos.at(StoreId::DEFAULT), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(promos.at(StoreId::STORE_AMAZON).empty());
    EXPECT_EQ(config.LocalizedAppName, (std::map<std::string, std::string>{{"de", "Name DE"}, {"en", "Name"}}));
    ASSERT_EQ(config.LocalizedAppNameStores.size(), 1u);
    EXPECT_EQ(config.LocalizedAppNameStores.at(StoreId::STORE_HUAWEI).at("en"), "Huawei name");
    EXPECT_EQ(config.Links, (std::map<StoreId, std::string>{{StoreId::STORE_GOOGLEPLAY, "https://gp"},
                                                            {StoreId::STORE_PIX, "https://pix"}}));
    EXPECT_EQ(config.OverrideAppID.at(StoreId::STORE_HUAWEI), "com.example.app.huawei");
    EXPECT_FLOAT_EQ(config.Rating, 4.5f);
    EXPECT_EQ(config.VotesCount, 1234);
}

// JSON object keys are always strings, so the number form is a quoted digit such as "5", which
// stands for STORE_YANDEX.
TEST(AppConfigReaderTest, StoreKeysAreReadByNameOrNumber) {
    struct Case {
        const char* key;
        StoreId store;
    };
    const Case cases[] = {
        {"DEFAULT", StoreId::DEFAULT},           {"STORE_GOOGLEPLAY", StoreId::STORE_GOOGLEPLAY},
        {"STORE_APPSTORE", StoreId::STORE_APPSTORE}, {"STORE_AMAZON", StoreId::STORE_AMAZON},
        {"STORE_HUAWEI", StoreId::STORE_HUAWEI}, {"STORE_YANDEX", StoreId::STORE_YANDEX},
        {"STORE_CRAZY", StoreId::STORE_CRAZY},   {"STORE_PIX", StoreId::STORE_PIX},
        {"STORE_DISTRIBUTION", StoreId::STORE_DISTRIBUTION},
        {"0", StoreId::DEFAULT},                 {"1", StoreId::STORE_GOOGLEPLAY},
        {"5", StoreId::STORE_YANDEX},            {"8", StoreId::STORE_DISTRIBUTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // For the key 5 this builds {"Links": {"5": "x"}}.
        AppConfig config = Parse(std::string(R"({"Links": {")") + c.key + R"(": "x"}})");
        // Comparing the whole map also proves that the key produced exactly one entry, under the
        // expected store.
        EXPECT_EQ(config.Links, (std::map<StoreId, std::string>{{c.store, "x"}}));
    }
}

TEST(AppConfigReaderTest, EnumerationValuesAreReadByNameOrNumber) {
    struct Case {
        // Raw JSON, pasted in after the key: a name brings its own quotes, while a number such as
        // 4 has none and arrives as a JSON number.
        const char* value;
        ScreenOrientation orientation;
    };
    const Case cases[] = {
        {R"("Portrait")", ScreenOrientation::Portrait},
        {R"("PortraitUpsideDown")", ScreenOrientation::PortraitUpsideDown},
        {R"("LandscapeLeft")", ScreenOrientation::LandscapeLeft},
        {R"("LandscapeRight")", ScreenOrientation::LandscapeRight},
        {R"("AutoRotation")", ScreenOrientation::AutoRotation},
        {"1", ScreenOrientation::Portrait},
        {"4", ScreenOrientation::LandscapeRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        AppConfig config = Parse(Section(std::string(R"("Admob_appOpenOrientation": )") + c.value));
        EXPECT_EQ(config.MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY).Admob_appOpenOrientation, c.orientation);
    }
    // Account takes the number form as well: 3 selects QuillfableArcade.
    AppConfig byNumber = Parse(Section(R"("Account": 3)"));
    EXPECT_EQ(byNumber.MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY).Account, AccountId::QuillfableArcade);
}

// Each message is compared in full. It is built from the source name, the dotted path to the
// member with a list index where needed, what was expected, and the kind and value that were
// found.
TEST(AppConfigReaderTest, WrongValuesFailNamingTheMember) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The shared start of the messages for members placed by Section.
    const std::string gp = "test.json: MobileStoreConfigs.STORE_GOOGLEPLAY.";
    // Types are not converted: "15" is no integer, 1 is no boolean, and 30.5 is refused rather
    // than rounded. Integers must fit 32 bits, so 3000000000 fails against a maximum of
    // 2147483647. Links with both "1" and STORE_GOOGLEPLAY name the same store twice, which is an
    // error instead of one value silently winning. 1e300 is a valid double but too large for a
    // float. A long value is cut after 40 characters, here the opening quote and 39 letters,
    // followed by three dots.
    const Case cases[] = {
        {Section(R"("Admob_waitLoadAfterErrorSeconds": "15")"),
         gp + R"(Admob_waitLoadAfterErrorSeconds: expected a 32-bit integer, got string "15")"},
        {Section(R"("BannerCheckDelaySeconds": 30.5)"),
         gp + "BannerCheckDelaySeconds: expected a 32-bit integer, got number 30.5"},
        {Section(R"("InterstitialColdownSeconds": 3000000000)"),
         gp + "InterstitialColdownSeconds: expected a 32-bit integer, got number 3000000000"},
        {Section(R"("InterstitialColdownSeconds": -3000000000)"),
         gp + "InterstitialColdownSeconds: expected a 32-bit integer, got number -3000000000"},
        {Section(R"("Admob_useNpa": 1)"), gp + "Admob_useNpa: expected true or false, got number 1"},
        {Section(R"("Admob_idBanner": 42)"), gp + "Admob_idBanner: expected a text, got number 42"},
        {Section(R"("Admob_testDevices": "device")"),
         gp + R"(Admob_testDevices: expected a list of texts, got string "device")"},
        {Section(R"("Admob_testDevices": ["a", 3])"), gp + "Admob_testDevices[1]: expected a text, got number 3"},
        {Section(R"("Admob_appOpenOrientation": "Sideways")"),
         gp + R"(Admob_appOpenOrientation: expected an orientation name (Portrait, PortraitUpsideDown, )"
              R"(LandscapeLeft, LandscapeRight, AutoRotation, Unknown) or its number, got string "Sideways")"},
        {Section(R"("Admob_appOpenOrientation": 9)"),
         gp + "Admob_appOpenOrientation: expected an orientation name (Portrait, PortraitUpsideDown, "
              "LandscapeLeft, LandscapeRight, AutoRotation, Unknown) or its number, got number 9"},
        {Section(R"("Account": "Nobody")"),
         gp + R"(Account: expected an AccountId name or its number, got string "Nobody")"},
        {R"({"MobileStoreConfigs": {"STORE_NOPE": {}}})",
         R"(test.json: MobileStoreConfigs.STORE_NOPE: "STORE_NOPE" is not a store name (STORE_GOOGLEPLAY, ...))"},
        {R"({"MobileStoreConfigs": {"9": {}}})",
         R"(test.json: MobileStoreConfigs.9: "9" is not a store name (STORE_GOOGLEPLAY, ...))"},
        {R"({"Links": {"1": "a", "STORE_GOOGLEPLAY": "b"}})",
         "test.json: Links.STORE_GOOGLEPLAY: store given twice (by name and by number)"},
        {R"({"MobileStoreConfigs": {"STORE_GOOGLEPLAY": []}})",
         "test.json: MobileStoreConfigs.STORE_GOOGLEPLAY: expected an object, got array"},
        {R"({"MobileStoreConfigs": []})",
         "test.json: MobileStoreConfigs: expected an object keyed by store, got array"},
        {R"({"CrossPromoConfig": {"AvailableCrossPromos": {"DEFAULT": "com.example"}}})",
         R"(test.json: CrossPromoConfig.AvailableCrossPromos.DEFAULT: expected a list of texts, got string "com.example")"},
        {R"({"LocalizedAppName": {"en": 5}})", "test.json: LocalizedAppName.en: expected a text, got number 5"},
        {R"({"LocalizedAppNameStores": {"STORE_HUAWEI": {"en": false}}})",
         "test.json: LocalizedAppNameStores.STORE_HUAWEI.en: expected a text, got boolean false"},
        {R"({"Rating": 1e300})", "test.json: Rating: expected a number in the range of a float, got number 1e+300"},
        {R"({"Rating": "4.5"})", R"(test.json: Rating: expected a number, got string "4.5")"},
        {R"({"AppId": "x", "VotesCount": true})", "test.json: VotesCount: expected a 32-bit integer, got boolean true"},
        {"[]", "test.json: top level: expected an object, got array"},
        {R"("text")", R"(test.json: top level: expected an object, got string "text")"},
        {R"({"AppId": ")" + std::string(100, 'x') + R"(", "Rating": ")" + std::string(100, 'y') + R"("})",
         R"(test.json: Rating: expected a number, got string ")" + std::string(39, 'y') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf(c.text), c.message);
    }
}

// Lines, columns and bytes count from 1, and the position is the last byte the parser had read
// when it gave up.
TEST(AppConfigReaderTest, MalformedTextFailsWithItsPosition) {
    struct Case {
        std::string text;
        std::string position;
    };
    // When the text ends too early, the position is one past its end: the 13 bytes of {"AppId":
    // "x" give byte 14. An unexpected token is reported at its last byte, so "Links" in bytes 16
    // to 22 gives byte 22. The word trailing starts at byte 16 like the literal true and fails at
    // its third letter, byte 18. The number 1e999 fits no double, so it already fails as malformed
    // JSON at its last digit, byte 16, before any member is checked.
    const Case cases[] = {
        {"", "line 1, column 1 (byte 1)"},
        {"   \n  ", "line 2, column 3 (byte 7)"},
        {"{\n", "line 2, column 1 (byte 3)"},
        {R"({"AppId": "x")", "line 1, column 14 (byte 14)"},
        {"{\n  \"AppId\": \"x\",\n}", "line 3, column 1 (byte 19)"},
        {"{\n\"AppId\": \"x\"\n\"Links\": {}}", "line 3, column 7 (byte 22)"},
        {"{\"AppId\": \"x\"} trailing", "line 1, column 18 (byte 18)"},
        // The first byte, with a line break after it.
        {"x\n{}", "line 1, column 1 (byte 1)"},
        {"\nx", "line 2, column 1 (byte 2)"},
        {"{\"Rating\": 1e999}", "line 1, column 16 (byte 16)"},
        // Refused at the first bracket past the nesting limit, before any parsing.
        {std::string(100000, '['), "line 1, column 257 (byte 257)"},
    };
    for (const Case& c : cases) {
        // The trace is cut to 40 characters, because one of the texts is 100000 brackets long.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string message = ErrorOf(c.text);
        // Searching backwards from index 0 can only match at the very start, so this is a prefix
        // check. The parser's own wording after the position is left open, and the message is
        // printed on failure.
        EXPECT_EQ(message.rfind("test.json: malformed JSON at " + c.position + ": ", 0), 0u) << message;
    }
    // One message is compared whole, so that the wording after the position is covered too.
    EXPECT_EQ(ErrorOf("{\"AppId\": \"x\""),
              "test.json: malformed JSON at line 1, column 14 (byte 14): syntax error while parsing object - "
              "unexpected end of input; expected '}'");
}

TEST(AppConfigReaderTest, DeeplyNestedValuesFailOrAreSkippedWithoutCrashing) {
    // Within the nesting limit (the object around it is one level): skipped or reported by kind.
    const std::size_t depth = engine::JsonText::MaxDepth - 1;
    // With a limit of 256 this is 255 opening and 255 closing brackets, which together with the
    // object around them reach the limit exactly.
    const std::string deep = std::string(depth, '[') + std::string(depth, ']');
    LogCapture log;
    // The unknown key is skipped along with its whole nested value, and the members beside it are
    // still read.
    AppConfig skipped = Parse(R"({"AppId": "ok", "Unused": )" + deep + "}");
    EXPECT_EQ(skipped.AppId, "ok");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "test.json: unknown key Unused ignored"));
    // For an array the message gives only the kind, not the contents, so the nested value does not
    // end up in the text.
    EXPECT_EQ(ErrorOf(R"({"Rating": )" + deep + "}"), "test.json: Rating: expected a number, got array");
    // Beyond it: refused where the limit is passed.
    const std::string tooDeep = std::string(100000, '[') + std::string(100000, ']');
    // The text before the brackets is 26 bytes long. The object is level 1, so the 255 brackets in
    // bytes 27 to 281 reach level 256, and the next one, at byte 282, is refused. The failure
    // comes although the key itself is unknown and would have been ignored.
    EXPECT_EQ(ErrorOf(R"({"AppId": "ok", "Unused": )" + tooDeep + "}"),
              "test.json: malformed JSON at line 1, column 282 (byte 282): nested deeper than 256 levels");
}

TEST(AppConfigReaderTest, UnknownKeysAreIgnoredWithAWarningAndCommentKeysSilently) {
    LogCapture log;
    // Keys that start with an underscore serve as comments, both at the top level and inside a
    // section.
    AppConfig config = Parse(R"({"_note": "for people", "AppId": "x",
        "MobileStoreConfigs": {"STORE_GOOGLEPLAY": {"InterstitialCooldownSeconds": 60, "_why": "comment"}},
        "CrossPromoConfig": {"Available": []}})");
    EXPECT_EQ(config.AppId, "x");
    // The member's key is spelled InterstitialColdownSeconds. The spelling used in this text,
    // Cooldown, is therefore an unknown key, and its 60 never reaches the member.
    EXPECT_EQ(config.MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY).InterstitialColdownSeconds, 0);
    // The full list is compared, so it fixes the order of the warnings and also proves that _note
    // and _why caused none.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "test.json: unknown key MobileStoreConfigs.STORE_GOOGLEPLAY.InterstitialCooldownSeconds ignored",
                  "test.json: unknown key CrossPromoConfig.Available ignored"}));
}
