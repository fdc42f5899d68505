// Windows over back-fill material made by the test: wrong sizes, missing and broken resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "HouseAdsSupport.h"
#include "ads/house/CrossPromoAdsBannerCorrectToSaveArea.h"
#include "ads/house/CrossPromoAdsBannerSize.h"
#include "ads/house/CrossPromoAdsWindowBanner.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "game/screenfit/ScreenfitSupport.h"
#include "shell/config/BuildSettings.h"

using ads::CrossPromoGraphicsType;
using screenfit_test::SetField;

namespace {

namespace fs = std::filesystem;

// Points the resource loader at a temporary folder, so the windows read the configurations and
// pictures that each test writes. The resource root is static and outlives the test, which is why
// TearDown has to put the old one back.
class CrossPromoAdsWindowTest : public house_test::HouseAdsFixture {
protected:
    void SetUp() override {
        HouseAdsFixture::SetUp();
        _oldRoot = engine::Resources::Root();
        // The seed and the test name keep the folders of different tests apart.
        _root = fs::temp_directory_path() / ("house_ads_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_root / "AppConfig" / "BackFill");
        engine::Resources::SetRoot(_root);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        scaler = canvas->AddComponent<engine::CanvasScaler>();
        // With a reference width of 540 and a match value of 0, only the screen width sets the
        // scale: 1080 pixels across give 2 pixels per canvas unit.
        scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {540, 960};
        scaler->matchWidthOrHeight = 0;
    }
    void TearDown() override {
        engine::Resources::SetRoot(_oldRoot);
        std::error_code ec;
        // The error_code overload does not throw, so a folder that cannot be deleted does not stop
        // the rest of TearDown.
        fs::remove_all(_root, ec);
        HouseAdsFixture::TearDown();
    }

    void WriteConfig(const std::string& appId, const std::string& text) const {
        std::ofstream(_root / "AppConfig" / "BackFill" / (appId + ".json")) << text;
    }
    void WriteApp(const std::string& appId, const std::string& enName, bool withLink = true) const {
        WriteConfig(appId, R"({"AppId": ")" + appId + R"(", "LocalizedAppName": {"en": ")" + enName + R"("},
                           "Links": {)" + (withLink ? R"("DEFAULT": "https://d", ")" +
                                                          std::string(shell::StoreIdName(shell::TargetStore::StoreId())) +
                                                          R"(": "https://store/)" + appId + R"(")"
                                                    : std::string()) + "}}");
    }
    // The file name must follow the id_kind pattern, such as com.test.a_Banner.png, for the window
    // to find the picture.
    void WritePicture(const std::string& appId, const char* kind, int w, int h) const {
        ASSERT_TRUE(engine::Image(w, h, {10, 20, 30, 255}).SavePng(_root / "AppConfig" / "BackFill" / (appId + "_" + kind + ".png")));
    }
    // Replaces the whole promotion list. The games are listed under DEFAULT alone, so the windows
    // must find them there whatever store the build targets.
    void Promote(std::vector<std::string> apps) {
        provider.config.CrossPromoConfig.AvailableCrossPromos.clear();
        provider.config.CrossPromoConfig.AvailableCrossPromos[shell::StoreId::DEFAULT] = std::move(apps);
    }

    // A banner window under the canvas with one picture slot per kind given.
    ads::CrossPromoAdsWindow* MakeWindow(std::vector<CrossPromoGraphicsType> kinds) {
        engine::SceneObject* object = world.CreateObject("Banner_Top", canvas);
        auto* window = object->AddComponent<ads::CrossPromoAdsWindowBanner>();
        // The provider must be set before Init, which reads the promotion list through it.
        window->appConfigProvider = &provider;
        std::vector<ads::GraphicsImageType> slots;
        // Slots keep the order of kinds, and that order matters: Init fills them one after another
        // and stops at a missing picture.
        for (CrossPromoGraphicsType kind : kinds) {
            engine::SceneObject* slot = world.CreateObject(ads::ToString(kind), object);
            slots.push_back({slot->AddComponent<engine::UiImage>(), kind});
        }
        // Fields are set by name, so renaming one in the window class means changing the string
        // here as well.
        SetField(*window, "_graphicsImageTypes", slots);
        SetField(*window, "_adsType", ads::AdsType::Banner);
        object->SetActive(false);
        return window;
    }
    // Works because MakeWindow names each slot object after its kind.
    engine::UiImage* Slot(ads::CrossPromoAdsWindow* window, CrossPromoGraphicsType kind) const {
        return window->GetTransform().Find(ads::ToString(kind))->GetSceneObject()->GetComponent<engine::UiImage>();
    }

    fs::path _rootPath() const { return _root / "AppConfig" / "BackFill"; }

    engine::SceneObject* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;

private:
    fs::path _oldRoot;
    fs::path _root;
};

TEST_F(CrossPromoAdsWindowTest, ABannerPictureOfTheWrongSizeIsLoggedAndShownAllTheSame) {
    WriteApp("com.test.a", "A");
    // Two pixels higher than the expected 1024x150. The mismatch is logged with the actual size
    // first, yet the sprite is still created at its real size.
    WritePicture("com.test.a", "Banner", 1024, 152);
    Promote({"com.test.a"});
    ads::CrossPromoAdsWindow* window = MakeWindow({CrossPromoGraphicsType::Banner});
    window->Init({}, {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BackFill Banner loaded with wrong size(1024x152) use (1024x150)!"));
    engine::UiImage* image = Slot(window, CrossPromoGraphicsType::Banner);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->PixelSize(), engine::Vector2(1024, 152));
    EXPECT_EQ(image->sprite->Pivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(image->type, engine::ImageType::Simple);
    EXPECT_TRUE(image->preserveAspect);
}

TEST_F(CrossPromoAdsWindowTest, AMissingPictureLeavesItAndEveryLaterSlotEmpty) {
    WriteApp("com.test.a", "A");
    WritePicture("com.test.a", "Splash", 30, 40);
    WritePicture("com.test.a", "Icon", 16, 16);  // present, but after the missing banner
    Promote({"com.test.a"});
    ads::CrossPromoAdsWindow* window =
        MakeWindow({CrossPromoGraphicsType::Splash, CrossPromoGraphicsType::Banner, CrossPromoGraphicsType::Icon});
    // Splash is filled, the missing banner ends the loading, and the icon is not reached although
    // its file exists. A missing picture is not logged as an error.
    window->Init({}, {});
    EXPECT_TRUE(Slot(window, CrossPromoGraphicsType::Splash)->sprite);
    EXPECT_FALSE(Slot(window, CrossPromoGraphicsType::Banner)->sprite);
    EXPECT_FALSE(Slot(window, CrossPromoGraphicsType::Icon)->sprite);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CrossPromoAdsWindowTest, APictureThatDoesNotDecodeLeavesOnlyItsSlotEmpty) {
    WriteApp("com.test.a", "A");
    // The file exists but holds no image. Unlike a missing file this does not end the loading: the
    // error is logged, the slot stays empty and the icon after it is still filled.
    std::ofstream(_rootPath() / "com.test.a_Splash.png") << "not a picture";
    WritePicture("com.test.a", "Icon", 16, 16);
    Promote({"com.test.a"});
    ads::CrossPromoAdsWindow* window = MakeWindow({CrossPromoGraphicsType::Splash, CrossPromoGraphicsType::Icon});
    window->Init({}, {});
    EXPECT_FALSE(Slot(window, CrossPromoGraphicsType::Splash)->sprite);
    EXPECT_TRUE(Slot(window, CrossPromoGraphicsType::Icon)->sprite);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(CrossPromoAdsWindowTest, OneWindowKeepsOneApplicationAcrossInits) {
    WriteApp("com.test.a", "A");
    WriteApp("com.test.b", "B");
    WritePicture("com.test.a", "Banner", 1024, 150);
    WritePicture("com.test.b", "Banner", 1024, 150);
    Promote({"com.test.a", "com.test.b"});
    // Collects the choice of each window. If both games are equally likely, twelve equal picks
    // happen once in 2048 runs (2 / 2^12).
    std::set<std::string> chosen;
    for (int i = 0; i < 12; ++i) {
        ads::CrossPromoAdsWindow* window = MakeWindow({CrossPromoGraphicsType::Banner});
        window->Init({}, {});
        const std::string first = window->BackFillConfig()->AppId;
        const std::string link = window->LinkUri();
        // Init may run again on a window that has already chosen. It must keep its game, so that
        // pictures, name and link go on belonging together.
        for (int k = 0; k < 10; ++k) {
            window->Init({}, {});
            EXPECT_EQ(window->BackFillConfig()->AppId, first);
            EXPECT_EQ(window->LinkUri(), link);
        }
        // The page of the current store has to win over the DEFAULT entry, which WriteApp sets to
        // another address.
        EXPECT_EQ(link, "https://store/" + first);
        chosen.insert(first);
    }
    // Twelve windows choosing at random: both applications get promoted.
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(CrossPromoAdsWindowTest, WithoutAStorePageTheLinkIsTheMakersSite) {
    WriteApp("com.test.a", "A", /*withLink=*/false);
    Promote({"com.test.a"});
    // An empty list of kinds makes a window without picture slots, so this test needs no picture
    // files.
    ads::CrossPromoAdsWindow* window = MakeWindow({});
    window->Init({}, {});
    EXPECT_EQ(window->LinkUri(), shell::BuildSettings::MAKER_WEB_ADDRESS);
    int clicks = 0;
    // A second Init replaces the callbacks, here the empty one from the first call. One click must
    // then run the callback once, open one address and log it.
    window->Init([&] { ++clicks; }, {});
    window->OnLinkClick();
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(engine::Platform::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Platform::OpenedUrls()[0], shell::BuildSettings::MAKER_WEB_ADDRESS);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, std::string(shell::BuildSettings::MAKER_WEB_ADDRESS)));
}

TEST_F(CrossPromoAdsWindowTest, InitFailsWithoutAUsableBackFillApplication) {
    // An empty promoted list clears the promotions, and a null configText leaves the game without
    // a file. The other two cases write a file that cannot be used.
    struct Case {
        const char* what;
        std::vector<std::string> promoted;
        const char* configText;  // written for "com.test.a" when set
        const char* messagePart;
    };
    const Case cases[] = {
        {"no promotion list", {}, nullptr, "no back-fill application"},
        {"configuration missing", {"com.test.a"}, nullptr, "AppConfig/BackFill/com.test.a' not found"},
        {"not JSON", {"com.test.a"}, "{\"AppId\": ", "AppConfig/BackFill/com.test.a"},
        {"wrong type", {"com.test.a"}, R"({"Links": ["x"]})", "Links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.promoted.empty()) provider.config.CrossPromoConfig.AvailableCrossPromos.clear();
        else Promote(c.promoted);
        // All cases share one folder, so the file of an earlier case has to go first. Removing a
        // file that is not there is no error.
        fs::remove(_rootPath() / "com.test.a.json");
        if (c.configText) WriteConfig("com.test.a", c.configText);
        ads::CrossPromoAdsWindow* window = MakeWindow({});
        // Catching by hand allows a look at the message, which must name what went wrong. An
        // exception of another type escapes and fails the test.
        try {
            window->Init({}, {});
            ADD_FAILURE() << "Init succeeded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
        // A failed Init must not leave a half-chosen game behind.
        EXPECT_FALSE(window->BackFillConfig());
    }
}

TEST_F(CrossPromoAdsWindowTest, BannerHeightConvertsCanvasUnitsToPixels) {
    ASSERT_TRUE(engine::Platform::SetDeviceProfile("phone"));  // 1080 pixels across: two per canvas unit
    ads::CrossPromoAdsWindow* window = MakeWindow({});
    engine::SceneObject* size = world.CreateObject("Size", window->GetSceneObject());
    auto* bannerSize = size->AddComponent<ads::CrossPromoAdsBannerSize>();
    SetField(*bannerSize, "_bannerHeight", 150.0f);
    size->SetActive(false);  // found among inactive children too
    // 150 canvas units at 2 pixels each make 300. The width is reported as 0 because this
    // component knows only its height.
    EXPECT_EQ(bannerSize->GetBannerSize(), engine::Vector2(0, 300));
}

TEST_F(CrossPromoAdsWindowTest, SafeAreaCorrectionAcceptsOnlyTopAndBottom) {
    struct Case {
        ads::Align align;
        const char* message;
    };
    // These three alignments name no single edge to move away from, so each must be refused with
    // its own name in the message.
    const Case cases[] = {
        {ads::Align::None, "Can't process value of allign 'None'!"},
        {ads::Align::Full, "Can't process value of allign 'Full'!"},
        {ads::Align::FullScreen, "Can't process value of allign 'FullScreen'!"},
    };
    for (const Case& c : cases) {
        engine::SceneObject* strip = world.CreateObject("Strip", canvas);
        auto* correct = strip->AddComponent<ads::CrossPromoAdsBannerCorrectToSaveArea>();
        correct->align = c.align;
        try {
            // Called directly, without stepping the world, so the exception arrives in this try
            // block. The alignment has to be set before it.
            correct->Start();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
