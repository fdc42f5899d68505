// The screenshot button's permission step, the package's status popup, the development capture
// and the file names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>

#include "ScreenshotSupport.h"
#include "engine/EngineClasses.h"
#include "engine/input/Input.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameClasses.h"
#include "game/screenshots/ScreenPopupLocalize.h"
#include "game/screenshots/ScreenshotButton.h"
#include "game/screenshots/ScreenshotFileName.h"
#include "game/screenshots/ScreenshotsMaker.h"
#include "game/support/RecordingAdsService.h"
#include "support/FreshProcess.h"

namespace {

namespace fs = std::filesystem;
using engine::PermissionState;

// Shared set-up for the button, popup and development capture tests. TearDown runs before the
// members are destroyed, so the flush still has the world, the gallery folder and the frame
// provider. The members then go in reverse order, gallery first, which takes away the provider and
// the folder.
class ScreenshotComponentsTest : public test::FreshProcess {
protected:
    void SetUp() override {
        engine::RegisterEngineClasses();
        game::RegisterGameClasses();
        // Stored preferences would otherwise carry over, and the tests that expect a permission of
        // -1 need none to be set.
        engine::Preferences::DeleteAll();
        engine::Localization::SetLanguage("en");
    }
    void TearDown() override {
        // Finishes pending saves and delivers their results in this world, before the gallery
        // removes its folder.
        screenshot_test::Gallery::Flush(world);
    }
    void Step() {
        // Input opens its frame before the world steps, the same order the key test below follows
        // by hand.
        engine::Input::BeginFrame();
        world.Step(0.02);
    }

    engine::World world;
    engine::LogCapture log;
    test::RecordingAdsService ads;
    screenshot_test::Gallery gallery;
};

// --- Screenshot button

TEST_F(ScreenshotComponentsTest, TheButtonAsksForStoragePermissionOnlyUpToApiLevel32) {
    struct Case {
        int apiLevel;
        PermissionState permission;
        bool captures;
    };
    // At API 30 and 32 a denied permission holds the capture back and causes a request. At 33 and
    // 34 the capture goes ahead even with Denied or Ask, so 32 and 33 pin both sides of the limit.
    const Case cases[] = {
        {30, PermissionState::Granted, true},
        {30, PermissionState::Denied, false},
        {32, PermissionState::Denied, false},
        {33, PermissionState::Denied, true},
        {34, PermissionState::Ask, true},
    };
    engine::ScreenCapture* capture = world.CreateObject("Capture")->AddComponent<engine::ScreenCapture>();
    engine::SceneObject* buttonObject = world.CreateObject("BtnScreenshot");
    auto* button = buttonObject->AddComponent<engine::Button>();
    buttonObject->AddComponent<game::ScreenshotButton>();
    Step();  // Start finds the capture component and listens to the button

    for (const Case& c : cases) {
        engine::DeviceProfile profile;
        profile.name = "test phone";
        profile.androidApiLevel = c.apiLevel;
        profile.storagePermission = c.permission;
        ASSERT_TRUE(engine::Platform::SetDeviceProfile(profile));
        // The request list keeps growing over the cases, so each case compares with the count just
        // before its own press.
        const std::size_t requestsBefore = engine::Platform::PermissionRequests().size();

        button->Press();

        const std::string what = "API " + std::to_string(c.apiLevel) + ", " + std::string(ToString(c.permission));
        // Read before the Step at the end of the loop, which empties the queue. That also lets
        // every case expect 0 or 1 and not a running total.
        EXPECT_EQ(capture->QueuedCaptures(), c.captures ? 1 : 0) << what;
        const auto& requests = engine::Platform::PermissionRequests();
        if (c.captures) {
            EXPECT_EQ(requests.size(), requestsBefore) << what << ": no permission query";
        } else {
            ASSERT_EQ(requests.size(), requestsBefore + 1) << what;
            EXPECT_EQ(requests.back(), "android.permission.WRITE_EXTERNAL_STORAGE") << what;
        }
        Step();  // the frame end takes the request
    }
    EXPECT_EQ(game::ScreenshotButton::userPermission(), -1) << "nothing stores the permission";
}

TEST_F(ScreenshotComponentsTest, WithoutACaptureComponentTheButtonDoesNothing) {
    engine::SceneObject* buttonObject = world.CreateObject("BtnScreenshot");
    auto* button = buttonObject->AddComponent<engine::Button>();
    buttonObject->AddComponent<game::ScreenshotButton>();
    Step();
    engine::DeviceProfile profile;
    // API 30 with Denied is the combination that leads to a permission request in the test above.
    // An empty request list here therefore shows that the press ends before the permission is
    // looked at.
    profile.androidApiLevel = 30;
    profile.storagePermission = PermissionState::Denied;
    ASSERT_TRUE(engine::Platform::SetDeviceProfile(profile));
    button->Press();
    EXPECT_TRUE(engine::Platform::PermissionRequests().empty());
}

TEST_F(ScreenshotComponentsTest, TheStoredPermissionDefaultsToMinusOne) {
    EXPECT_EQ(game::ScreenshotButton::userPermission(), -1);
    game::ScreenshotButton::setUserPermission(1);
    // The key is checked as a literal because a value saved under one spelling is not found under
    // another. Keep the spelling as it is.
    EXPECT_EQ(engine::Preferences::GetInt("userGaleryPermission"), 1);
    EXPECT_EQ(game::ScreenshotButton::userPermission(), 1);
}

// --- Status popup

class StatusPopupTest : public ScreenshotComponentsTest {
protected:
    // The status component sits on an object of its own, so hiding the popup does not deactivate
    // the component that has to show it again. Its references are assigned before the Step so that
    // they are in place when it starts.
    void SetUp() override {
        ScreenshotComponentsTest::SetUp();
        popup = world.CreateObject("PopupScreenshot");
        world.CreateObject("Message", popup)->AddComponent<engine::Text>();
        popup->SetActive(false);
        status = world.CreateObject("Status")->AddComponent<game::ScreenPopupLocalize>();
        status->popupScreenshot = popup;
        status->_adsService = &ads;
        Step();
    }
    std::string Text() const { return popup->GetComponentInChildren<engine::Text>(true)->text; }

    engine::SceneObject* popup = nullptr;
    game::ScreenPopupLocalize* status = nullptr;
};

TEST_F(StatusPopupTest, ItRegistersItselfWhenItStarts) {
    EXPECT_EQ(game::ScreenPopupLocalize::instance.Get(), status);
}

TEST_F(StatusPopupTest, PackageResultsShowLocalisedTexts) {
    const std::string product = engine::Platform::ProductName();
    struct Case {
        const char* language;
        const char* saved;
        const char* failed;
    };
    for (const Case c : {Case{"en", "Picture saved: ", "The picture could not be saved"},
                         Case{"fr", "Image enregistrée : ", "L'image n'a pas pu être enregistrée"}}) {
        // The language changes while the component stays enabled, so the French pass shows that
        // the text is looked up when a result arrives and not once at start.
        engine::Localization::SetLanguage(c.language);
        engine::ScreenCapture::ExportSucceeded().Invoke("/gallery/x.png");
        EXPECT_TRUE(popup->ActiveSelf());
        // msgLoc holds the localisation key, which is why the same value is expected in both
        // languages.
        EXPECT_EQ(status->msgLoc, "ScreenSuccessed");
        EXPECT_EQ(Text(), c.saved + ("'" + product + "'")) << c.language;
        engine::ScreenCapture::ExportFailed().Invoke("disk full");
        EXPECT_EQ(status->msgLoc, "ScreenFailed");
        EXPECT_EQ(Text(), c.failed) << c.language;
    }
    // Neither export result brings the banners back; only the permission callback does. It shows
    // the same failure text, in French because the last pass of the loop left that language set.
    EXPECT_EQ(ads.showBannersCalls, 0);
    status->ExportFailurePermissionCallback();
    EXPECT_EQ(ads.showBannersCalls, 1);
    EXPECT_EQ(Text(), "L'image n'a pas pu être enregistrée");
}

TEST_F(StatusPopupTest, EnablingTwiceLeavesOneSubscriptionAndDisablingRemovesIt) {
    // The export events are static and shared by the whole process. A count of 0 shows that the
    // component removed its own listeners and that nobody else is listening.
    status->SetEnabled(false);
    EXPECT_EQ(engine::ScreenCapture::ExportSucceeded().ListenerCount(), 0u);
    EXPECT_EQ(engine::ScreenCapture::ExportFailed().ListenerCount(), 0u);
    status->SetEnabled(true);
    status->OnEnable();  // a second enable in a row
    EXPECT_EQ(engine::ScreenCapture::ExportSucceeded().ListenerCount(), 1u);
    EXPECT_EQ(engine::ScreenCapture::ExportFailed().ListenerCount(), 1u);

    int shown = 0;
    // Added after the component's own listener. The popup starts hidden, so shown reaches 1 only
    // if the component's handler has already run when this one is called.
    engine::ListenerId counter = engine::ScreenCapture::ExportSucceeded().AddListener([&](const std::string&) {
        shown += popup->ActiveSelf() ? 1 : 0;
        popup->SetActive(false);  // a second handler of the popup would show it again
    });
    engine::ScreenCapture::ExportSucceeded().Invoke("/gallery/x.png");
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(popup->ActiveSelf());
    // Has to go before the next Invoke: it hides the popup, which would make the last check pass
    // whatever the component did. It also refers to the local variable shown, while the event
    // outlives this test.
    engine::ScreenCapture::ExportSucceeded().RemoveListener(counter);

    status->SetEnabled(false);
    engine::ScreenCapture::ExportSucceeded().Invoke("/gallery/y.png");
    EXPECT_FALSE(popup->ActiveSelf());
}

TEST_F(StatusPopupTest, ClosingThePopupAsksForAnInterstitial) {
    status->ShowScreenshotStatusPopup("x");
    // The recording service answers an interstitial at once, so no step is needed between closing
    // and checking.
    status->CloseScreenshotStatusPopup();
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(ads.interstitialCalls, 1);
}

// --- Development capture

TEST_F(ScreenshotComponentsTest, OnlyTheFirstDevelopmentCaptureSurvives) {
    // No Step follows, so the duplicate must be detected while the component is being added.
    // Destruction is deferred, which keeps the pointer to the second object usable for the last
    // check.
    auto* first = world.CreateObject("Maker")->AddComponent<game::ScreenshotsMaker>();
    engine::SceneObject* second = world.CreateObject("Maker2");
    second->AddComponent<game::ScreenshotsMaker>();
    EXPECT_EQ(game::ScreenshotsMaker::instance.Get(), first);
    EXPECT_TRUE(first->GetSceneObject()->IsPersistent());
    EXPECT_TRUE(second->IsPendingDestroy());
}

// Every log line of a capture names a file that is there once it is written: the one in the data
// folder, never a stop on the way to it.
TEST_F(ScreenshotComponentsTest, KeyPSavesTheScreenIntoTheDataFolderAndTheLogNamesTheFileWritten) {
    world.CreateObject("Maker")->AddComponent<game::ScreenshotsMaker>();
    Step();
    // Reads the log afresh on each call, so it can be asked before and after the saves finish. The
    // 20 is the length of "Screenshot saved to ", which leaves just the path.
    auto savedLines = [&] {
        std::vector<std::string> saved;
        for (const std::string& line : log.Texts(engine::LogLevel::Info))
            if (line.rfind("Screenshot saved to ", 0) == 0) saved.push_back(line.substr(20));
        return saved;
    };
    // Two presses within one second want the same name; the second file gets "-1".
    for (int press = 0; press < 2; ++press) {
        // One press takes two frames, key down and key up, so that the second round counts as a
        // new press. Step() is not used because the key has to be fed between BeginFrame and
        // world.Step.
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::Key::P, true);
        world.Step(0.02);
        engine::Input::BeginFrame();
        engine::Input::FeedKey(engine::Key::P, false);
        world.Step(0.02);
    }
#ifdef PAVLETTE_RELEASE
    // Waits and steps first, so that a capture made by mistake would have reached the log before
    // it is checked for being empty.
    engine::ScreenCapture::WaitForPendingSaves();
    Step();
    EXPECT_TRUE(savedLines().empty()) << "the player's build has no capture key";
    return;
#endif
    EXPECT_TRUE(savedLines().empty()) << "said to be saved before it was written";
    // The order matters: the wait lets the files be written, and the Step after it delivers the
    // results that produce the log lines.
    engine::ScreenCapture::WaitForPendingSaves();
    Step();

    const std::vector<std::string> saved = savedLines();
    // Stops the test here on a wrong count, since saved[0] and saved[1] are indexed below.
    ASSERT_EQ(saved.size(), 2u);
    const std::string prefix = engine::Platform::PersistentDataPath().string() + "/" +
                               std::to_string(engine::Platform::ScreenWidth()) + "_" +
                               std::to_string(engine::Platform::ScreenHeight()) + "_";
    for (const std::string& file : saved) {
        ASSERT_EQ(file.rfind(prefix, 0), 0u) << file;
        EXPECT_TRUE(file.ends_with(".png"));
        EXPECT_TRUE(fs::exists(file)) << file;
    }
    EXPECT_NE(saved[0], saved[1]);
    // 14 digits of timestamp and 4 characters of ".png". The shorter name is measured because the
    // other may carry "-1"; if the clock moves to the next second between the presses, both have
    // this length.
    EXPECT_EQ(std::min(saved[0].size(), saved[1].size()), prefix.size() + 14 + 4);
    // Any line that names a picture names one that is there.
    for (const std::string& line : log.Texts(engine::LogLevel::Info)) {
        const std::size_t at = line.find('/');
        if (at == std::string::npos || !line.ends_with(".png")) continue;
        EXPECT_TRUE(fs::exists(line.substr(at))) << line;
    }
    EXPECT_FALSE(fs::exists(engine::ScreenCapture::GalleryRoot() / "DevelopmentCaptures"))
        << "a development capture went through the player's gallery";
    // These files lie in the persistent data folder, which the gallery's clean-up does not touch.
    for (const std::string& file : saved) fs::remove(file);
}

// --- File names

class LocalTimeIsUtc {
public:
    LocalTimeIsUtc() {
        // Copied into a string because the pointer from getenv may not survive the setenv that
        // follows.
        if (const char* tz = std::getenv("TZ")) _old = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    ~LocalTimeIsUtc() {
        // An empty optional means TZ was not set at all. It is then removed again, as an empty TZ
        // is not the same as none.
        if (_old)
            ::setenv("TZ", _old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> _old;
};

TEST(ScreenshotFileNameTest, TimestampsAreFourteenDigitsOfLocalTimeOrNothing) {
    LocalTimeIsUtc utc;
    EXPECT_EQ(game::ScreenshotFileName::Timestamp(0), "19700101000000");
    EXPECT_EQ(game::ScreenshotFileName::Timestamp(1700000000), "20231114221320");
    // The first second of the year 10000 would need a fifth year digit and so 15 digits in all;
    // nothing is returned instead of a longer name.
    EXPECT_EQ(game::ScreenshotFileName::Timestamp(253402300800), std::nullopt) << "the year 10000";
    // With a 64-bit time_t the year does not fit the int field of std::tm, so the conversion to
    // local time itself fails.
    EXPECT_EQ(game::ScreenshotFileName::Timestamp(std::numeric_limits<std::time_t>::max()), std::nullopt);
}

TEST(ScreenshotFileNameTest, WithoutATimestampTheAlbumAndTheCounterNameThePicture) {
    int count = 3;
    // The counter is passed by reference and used only without a timestamp. Here it stays 3; the
    // next call builds "Dress Up3" from it and then raises it to 4.
    EXPECT_EQ(game::ScreenshotFileName::GalleryStem(std::string("20231114221320"), "Dress Up", count), "20231114221320");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(game::ScreenshotFileName::GalleryStem(std::nullopt, "Dress Up", count), "Dress Up3");
    EXPECT_EQ(count, 4);
    // Width comes before height in the name, the same order the key test expects in its prefix.
    EXPECT_EQ(game::ScreenshotFileName::DevelopmentCapturePath("/data", 1080, 1920, "20231114221320"),
              "/data/1080_1920_20231114221320.png");
}

}  // namespace
