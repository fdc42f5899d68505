// The dress-up screen's own screenshot: interface and banners hidden, the frame saved into the
// album, the status popup, the 4-second guard.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScreenshotSupport.h"
#include "engine/audio/AudioDevice.h"
#include "game/screen/DressUpScene.h"
#include "shell/config/GameVersion.h"

namespace {

using dressup_test::DressUpFixture;
namespace fs = std::filesystem;

// Deactivates an object in the late update of a frame once armed: what a capture component
// that goes away between the request and the end of the frame looks like.
class DeactivateInLateUpdate : public engine::Component {
    ENGINE_CLASS(DeactivateInLateUpdate, engine::Component)
public:
    engine::Handle<engine::SceneObject> target;
    // Disarmed, the component leaves its target alone, so frames stepped before the press do not
    // switch it off.
    bool armed = false;
    // Clearing the flag makes this a one-shot: it acts in the first late update after arming and
    // then stays idle, even when the target is already gone.
    void LateUpdate() override {
        if (armed && target) target->SetActive(false);
        armed = false;
    }

private:
    static void Reflect(engine::ClassBuilder<DeactivateInLateUpdate>&) {}
};

class ScreenshotSaveTest : public DressUpFixture {
protected:
    // The gallery comes after the base set-up and before any test calls Build, so every capture
    // finds the temporary root and the frame provider in place.
    void SetUp() override {
        DressUpFixture::SetUp();
        gallery = std::make_unique<screenshot_test::Gallery>();
    }
    // The order matters. Flush needs the fixture's world and delivers what is still pending; only
    // then may the gallery go, because its destructor removes the provider, the root and the
    // directory that a running save could still write to. The base tear-down comes last.
    void TearDown() override {
        screenshot_test::Gallery::Flush(*world);
        gallery.reset();
        DressUpFixture::TearDown();
    }
    // The result of the lookup is dereferenced unchecked, so the popup needs a Text somewhere
    // below it.
    std::string PopupText() const {
        return screen->popupScreenshot->GetComponentInChildren<engine::Text>(true)->text;
    }
    // The capture request goes out one frame after the press; its result comes at a later frame end.
    void SaveAndDeliver() {
        // The first Step sends the request, the wait lets the file writing finish, and the second
        // Step gives the result a frame end to arrive at. Without the wait, the second frame could
        // pass before the save is done.
        screen->MakeScreenshotToGallery();
        Step();
        engine::ScreenCapture::WaitForPendingSaves();
        Step();
    }

    std::unique_ptr<screenshot_test::Gallery> gallery;
};

// Covers the press alone: no frame runs after it, so everything checked here has to happen inside
// MakeScreenshotToGallery itself. The banner count is compared with its value after Build, which
// keeps set-up calls out of the result.
TEST_F(ScreenshotSaveTest, TheInterfaceAndBannersAreHiddenWhileTheFrameIsTaken) {
    Build();
    Step();
    const int hides = ads.hideBannersCalls;
    screen->MakeScreenshotToGallery();
    EXPECT_EQ(ads.hideBannersCalls, hides + 1);
    EXPECT_FALSE(screen->canvas->ActiveSelf());
    // The timestamp becomes the file name, so it must be exactly 14 characters, all of them
    // digits.
    EXPECT_EQ(screen->sTimestamp.size(), 14u) << screen->sTimestamp;
    EXPECT_EQ(screen->sTimestamp.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(engine::Preferences::GetInt("screenshotNumber"), 1);
    EXPECT_EQ(screen->GetComponent<engine::ScreenCapture>(), nullptr) << "nothing is captured before the next frame";
}

TEST_F(ScreenshotSaveTest, ASavedPictureShowsTheLocalisedSuccessWithTheAlbumAndInDevelopmentThePath) {
    struct Case {
        const char* language;
        const char* saved;
    };
    for (const Case c : {Case{"en", "Picture saved: "}, Case{"de", "Bild gespeichert: "}}) {
        SCOPED_TRACE(c.language);
        // Each language starts from a new screen, so the popup and message of the first pass
        // cannot satisfy the second.
        Fresh();
        Build();
        // The language changes after Build, so the message has to follow the language in force
        // when the result is reported.
        engine::Localization::SetLanguage(c.language);
        Step();
        const int shows = ads.showBannersCalls;

        SaveAndDeliver();

        // The album is a folder under the gallery root, and the timestamp taken at the press must
        // still be the one naming the file here.
        const fs::path expected = gallery->root / "Dress Up" / (screen->sTimestamp + ".png");
        EXPECT_TRUE(fs::exists(expected)) << expected;
        EXPECT_TRUE(screen->canvas->ActiveSelf());
        EXPECT_EQ(ads.showBannersCalls, shows + 1);
        EXPECT_EQ(screen->msgLoc, "ScreenSuccessed");
        ASSERT_TRUE(screen->popupScreenshot->ActiveSelf());
        std::string text = std::string(c.saved) + "'Dress Up'";
        // The expected text follows the build the test is compiled in, so this test sees just one
        // of the two forms.
        if (!shell::GameVersion::RELEASE) text += "\n\nFull file path:\n" + expected.string();
        EXPECT_EQ(PopupText(), text);

        // The guard was cancelled by the report.
        for (int i = 0; i < 20; ++i) Step();
        EXPECT_EQ(PopupText(), text);
        EXPECT_EQ(ads.showBannersCalls, shows + 1);
    }
}

// SavedMessage takes the release flag as an argument, so both forms are checked whatever the
// build. It only composes text: the path here need not exist.
TEST_F(ScreenshotSaveTest, TheSuccessTextCarriesThePathOnlyOutsideARelease) {
    struct Case {
        bool release;
        const char* text;
    };
    const Case cases[] = {
        {true, "Picture saved: 'Dress Up'"},
        {false, "Picture saved: 'Dress Up'\n\nFull file path:\n/g/Dress Up/1.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::GameDressUp::SavedMessage("Picture saved: ", "Dress Up", "/g/Dress Up/1.png", c.release), c.text)
            << c.release;
}

TEST_F(ScreenshotSaveTest, AFailedCaptureReportsScreenFailed) {
    Build();
    Step();
    // With no frame there is no file to write, so one Step is enough and WaitForPendingSaves is
    // not needed.
    gallery->SetFrameAvailable(false);
    const int shows = ads.showBannersCalls;
    screen->MakeScreenshotToGallery();
    Step();  // the capture fails at this frame's end and is reported at once
    EXPECT_TRUE(screen->canvas->ActiveSelf());
    EXPECT_EQ(ads.showBannersCalls, shows + 1);
    EXPECT_EQ(screen->msgLoc, "ScreenFailed");
    EXPECT_EQ(PopupText(), "The picture could not be saved");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The screenshot was not saved: the frame could not be captured"));
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(ads.showBannersCalls, shows + 1) << "the guard was cancelled";
}

TEST_F(ScreenshotSaveTest, ASaveThatNeverReportsTimesOutAfterFourSeconds) {
    Build();
    // A capture component already in the scene receives the request, which lets the test take it
    // away. It is switched off after the request and before the frame end that would deliver a
    // result, so only the guard can bring the interface back.
    engine::SceneObject* captureObject = world->CreateObject("Capture");
    captureObject->AddComponent<engine::ScreenCapture>();
    auto* switchOff = world->CreateObject("Switch")->AddComponent<DeactivateInLateUpdate>();
    switchOff->target = captureObject;
    Step();
    engine::Localization::SetLanguage("de");
    const int shows = ads.showBannersCalls;

    screen->MakeScreenshotToGallery();
    // Armed after the press, because the request goes out in the next frame and the switch-off has
    // to fall in that same frame.
    switchOff->armed = true;
    Step();  // the request goes to the scene's capture component, which goes away in this frame
    // 15 steps of 0.25 seconds give 3.75, just short of the limit; the single Step further down
    // makes 16, exactly 4 seconds.
    for (int i = 0; i < 15; ++i) Step();  // 3.75 seconds after the request
    EXPECT_FALSE(screen->canvas->ActiveSelf());
    EXPECT_FALSE(screen->popupScreenshot->ActiveSelf());
    Step();  // 4 seconds
    EXPECT_TRUE(screen->canvas->ActiveSelf());
    EXPECT_EQ(ads.showBannersCalls, shows + 1);
    EXPECT_EQ(screen->msgLoc, "ScreenFailed");
    EXPECT_TRUE(screen->popupScreenshot->ActiveSelf());
    EXPECT_EQ(PopupText(), "Das Bild konnte nicht gespeichert werden");
}

// Each press starts its own guard, so a second press must not lose track of the first one. A
// forgotten guard would later turn the reported success into a failure.
TEST_F(ScreenshotSaveTest, TwoOverlappingSavesLeaveNoGuardBehind) {
    Build();
    Step();
    screen->MakeScreenshotToGallery();
    Step();  // the first request goes out
    screen->MakeScreenshotToGallery();
    Step();  // the second one, before the first has reported
    engine::ScreenCapture::WaitForPendingSaves();
    Step();
    ASSERT_EQ(screen->msgLoc, "ScreenSuccessed");
    // Counted after the reports have arrived, so any further call could only come from a guard.
    const int shows = ads.showBannersCalls;
    for (int i = 0; i < 24; ++i) Step();  // six seconds, past both guards
    EXPECT_EQ(screen->msgLoc, "ScreenSuccessed");
    EXPECT_EQ(ads.showBannersCalls, shows) << "no guard reported a failure";
    EXPECT_TRUE(screen->canvas->ActiveSelf());
}

TEST_F(ScreenshotSaveTest, TheShutterSoundsOnlyWhenSoundIsOn) {
    engine::AudioDevice::OpenSilent();
    for (bool soundOn : {true, false}) {
        Fresh();
        Build();
        // The clip is loaded and checked by hand, so a missing clip cannot be the reason for a
        // count of 0 in the silent pass.
        screen->audioMakeScreenshot = engine::AudioClip::LoadResource("Audio/shutter");
        ASSERT_NE(screen->audioMakeScreenshot, nullptr);
        game::MyAudioSettings::SetIsSoundOn(soundOn);
        Step();
        SaveAndDeliver();
        // The popup proves that the save went through; otherwise a count of 0 could also mean that
        // no picture was taken.
        ASSERT_TRUE(screen->popupScreenshot->ActiveSelf());
        EXPECT_EQ(screen->GetComponent<engine::AudioSource>()->OneShotCount(), soundOn ? 1 : 0) << soundOn;
    }
    engine::AudioDevice::StopAll();
    engine::AudioDevice::Close();
}

TEST_F(ScreenshotSaveTest, TheCounterComesFromPreferencesAndClosingThePopupAsksForAnInterstitial) {
    // Set before Build, since the screen takes its count from preferences while it is being built.
    engine::Preferences::SetInt("screenshotNumber", 7);
    Build();
    EXPECT_EQ(screen->screenshotCount, 7);
    screen->ShowScreenshotStatusPopup("hello");
    EXPECT_TRUE(screen->popupScreenshot->ActiveSelf());
    EXPECT_EQ(PopupText(), "hello");
    const int interstitials = ads.interstitialCalls;
    screen->CloseScreenshotStatusPopup();
    EXPECT_FALSE(screen->popupScreenshot->ActiveSelf());
    EXPECT_EQ(ads.interstitialCalls, interstitials + 1);
}

}  // namespace
