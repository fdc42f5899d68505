/*
 * Follows a screenshot from the request through the frame's capture and the saved PNG to the
 * report its listeners hear, and checks how names are cleaned for the gallery. A request only
 * queues work: a world step takes the picture, the saves are waited for, and a later step may be
 * needed to deliver the result. The updates, the frame provider and the listeners all write to one
 * timeline, from which the order of events is read. The gallery root, the frame provider and the
 * listeners belong to the class and not to a component, so the fixture sets them up and takes them
 * down around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/animation/MediaClasses.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/screenshot/GalleryExporter.h"
#include "engine/screenshot/ScreenCapture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Lives as long as the process, so SetUp empties it for each test. It has no lock; whatever writes
// to it has to run on the main thread.
std::vector<std::string>& Timeline() {
    static std::vector<std::string> events;
    return events;
}

// Marks each frame's update phase in the timeline.
class FrameMarker : public Component {
    ENGINE_CLASS(FrameMarker, Component)
public:
    // The frame number lets a test match this entry with the capture and the report of the same
    // frame.
    void Update() override { Timeline().push_back("update " + std::to_string(Time::FrameCount())); }

private:
    static void Reflect(ClassBuilder<FrameMarker>&) {}
};

// No two corners can be swapped unnoticed: red at the top left and half-transparent blue at the
// bottom right reveal flips and exchanged channels, and 4 × 3 reveals exchanged sides. The pixel
// {1, 2, 3, 4} would not survive multiplying by alpha, since 3 × 4 / 255 rounds to 0.
Image Picture() {
    Image image(4, 3, Color32{10, 20, 30, 255});
    image.Set(0, 0, Color32{255, 0, 0, 255});
    image.Set(3, 2, Color32{0, 0, 255, 128});
    image.Set(1, 1, Color32{1, 2, 3, 4});
    return image;
}

// The listeners hold a pointer to the fixture, so they must be removed before it is destroyed.
// `mainThread` is taken while the fixture is constructed, on the thread that runs the test.
class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMediaClasses();
        Timeline().clear();
        // The process id keeps test processes running side by side out of each other's folder. The
        // folder is removed first in case an earlier process with the same id left one behind.
        gallery = fs::temp_directory_path() / ("pavlette_gallery_" + std::to_string(::getpid()));
        fs::remove_all(gallery);
        ScreenCapture::SetGalleryRoot(gallery);
        // Stands in for the renderer: each capture returns the same known picture and leaves its
        // frame number in the timeline.
        ScreenCapture::SetFrameProvider([this]() -> std::optional<Image> {
            Timeline().push_back("capture " + std::to_string(Time::FrameCount()));
            return Picture();
        });
        // The id is kept because it is the only handle for removing the listener in TearDown.
        _savedId = ScreenCapture::ExportSucceeded().AddListener([this](const std::string& path) {
            saved.push_back(path);
            Timeline().push_back("saved " + std::to_string(Time::FrameCount()));
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        });
        _failedId = ScreenCapture::ExportFailed().AddListener([this](const std::string& reason) {
            failed.push_back(reason);
            Timeline().push_back("failed " + std::to_string(Time::FrameCount()));
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        });
        SceneObject* camera = world.CreateObject("Camera");
        camera->AddComponent<FrameMarker>();
        capture = camera->AddComponent<ScreenCapture>();
    }
    void TearDown() override {
        // Nothing of this test may be reported to the next one.
        ScreenCapture::WaitForPendingSaves();
        // Delivers what the wait has finished while this test's listeners are still attached; with
        // the listeners removed first, the results would go unheard or stay for the next test.
        world.Step(0.016);
        ScreenCapture::ExportSucceeded().RemoveListener(_savedId);
        ScreenCapture::ExportFailed().RemoveListener(_failedId);
        ScreenCapture::SetFrameProvider(nullptr);
        ScreenCapture::SetGalleryRoot(std::nullopt);
        fs::remove_all(gallery);
    }
    // Captures into `album`/`name` and runs frames until the result is in.
    void CaptureAndFinish(const std::string& album, const std::string& name) {
        capture->CaptureToGallery(album, name);
        Finish();
    }
    // The first step ends the frame and takes the picture, the wait lets the file be written, and
    // the second step delivers a report that was not ready when the first one ended.
    void Finish() {
        world.Step(0.016);
        ScreenCapture::WaitForPendingSaves();
        world.Step(0.016);
    }

    std::thread::id mainThread = std::this_thread::get_id();
    fs::path gallery;
    World world;
    LogCapture log;
    ScreenCapture* capture = nullptr;
    std::vector<std::string> saved;
    engine::ListenerId _savedId = 0;
    engine::ListenerId _failedId = 0;
    std::vector<std::string> failed;
};

TEST_F(ScreenCaptureTest, SavesTheFrameOfTheEndOfTheFrameAsPngAndReportsOnTheMainThreadAfterIt) {
    // This step is frame 1, so the request below is served in frame 2. Clearing the timeline
    // afterwards removes the "update 1" entry and makes "update 2" the first.
    world.Step(0.016);
    Timeline().clear();
    capture->CaptureToGallery("Dress Up", "20240102030405.png");
    EXPECT_TRUE(saved.empty()) << "never reported from inside the request";
    EXPECT_TRUE(Timeline().empty()) << "nothing captured before the frame ends";
    Finish();

    ASSERT_EQ(saved.size(), 1u) << (failed.empty() ? "" : failed[0]);
    EXPECT_TRUE(failed.empty());
    const fs::path expected = gallery / "Dress Up" / "20240102030405.png";
    EXPECT_EQ(fs::path(saved[0]), expected);
    std::optional<Image> back = Image::LoadPng(expected);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Picture()) << "the file holds exactly the captured pixels";
    // The frame's updates ran before the capture; the report came at a frame end after it.
    ASSERT_GE(Timeline().size(), 3u);
    EXPECT_EQ(Timeline()[0], "update 2");
    EXPECT_EQ(Timeline()[1], "capture 2");
    auto report = std::find_if(Timeline().begin(), Timeline().end(),
                               [](const std::string& e) { return e.starts_with("saved"); });
    ASSERT_NE(report, Timeline().end());
    // Both frames are right: a save that finishes quickly can be reported at the end of frame 2,
    // otherwise the second step in Finish() reports it in frame 3.
    EXPECT_TRUE(*report == "saved 2" || *report == "saved 3") << *report;
    // Entries 0 and 1 are the update and the capture, so the report can be at index 2 at the
    // earliest.
    EXPECT_GT(report - Timeline().begin(), 1) << "after the capture";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ScreenCapture: saved " + expected.string()));
    for (const auto& entry : fs::directory_iterator(expected.parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "a temporary file is left: " << entry.path();
}

// With no picture there is nothing to write, so a single step is enough to hear of the failure,
// without waiting for saves. An exception from the provider must not leave the step; its text is
// appended to the general reason after a colon.
TEST_F(ScreenCaptureTest, FailingProvidersReportFailureAndWriteNothing) {
    struct Case {
        const char* name;
        ScreenCapture::FrameProvider provider;
        const char* reason;
    };
    const Case cases[] = {
        {"no provider", nullptr, "no frame provider is set"},
        {"provider gives nothing", [] { return std::optional<Image>(); }, "the frame could not be captured"},
        {"provider gives an empty picture", [] { return std::optional<Image>(Image()); },
         "the frame could not be captured"},
        {"provider throws", []() -> std::optional<Image> { throw std::runtime_error("renderer lost"); },
         "the frame could not be captured: renderer lost"},
    };
    for (const Case& c : cases) {
        // Failures and log lines would otherwise pile up, and a later case could pass on the
        // message of an earlier one.
        failed.clear();
        log.Clear();
        ScreenCapture::SetFrameProvider(c.provider);
        capture->CaptureToGallery("Dress Up", "shot");
        EXPECT_TRUE(failed.empty()) << c.name << ": not from inside the request";
        world.Step(0.016);
        ASSERT_EQ(failed.size(), 1u) << c.name;
        EXPECT_EQ(failed[0], c.reason) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 std::string("ScreenCapture: the picture was not saved: ") + c.reason))
            << c.name;
    }
    EXPECT_TRUE(saved.empty());
    EXPECT_FALSE(fs::exists(gallery / "Dress Up" / "shot.png"));
}

TEST_F(ScreenCaptureTest, AnUnwritableGalleryReportsWhy) {
    fs::create_directories(gallery);
    // The temporary stream closes at the end of the statement, so the file exists before the
    // capture. A file in the folder's place makes creating it fail even for a user whom permission
    // bits do not stop.
    std::ofstream(gallery / "Blocked") << "a file where the album folder should be";
    CaptureAndFinish("Blocked", "shot");
    ASSERT_EQ(failed.size(), 1u);
    // Only the part that names the folder is compared, which leaves room for a cause from the
    // system that differs between platforms.
    EXPECT_NE(failed[0].find("cannot create the folder '" + (gallery / "Blocked").string() + "'"),
              std::string::npos)
        << failed[0];
    EXPECT_TRUE(saved.empty());
}

// The results fit these rules: separators, control characters and characters reserved in file
// names each become an underscore, a run of dots shrinks to one, and dots and spaces at the ends
// go. So "../../etc/passwd" becomes ".._.._etc_passwd", then "._._etc_passwd", then
// "_._etc_passwd". The fallback is used when nothing is left, as with "..", but "/" leaves "_" and
// is kept.
TEST(GalleryExporterTest, SanitisesNames) {
    const std::string cyrillic = "Платье";  // 2 bytes a letter
    // The single leading byte puts each letter at an odd offset. 1 + 49 × 2 = 99 bytes end on a
    // whole letter and the next letter would end at 101, so a plain cut at 100 bytes would split
    // it.
    std::string longCyrillic = "a";
    for (int i = 0; i < 10; ++i) longCyrillic += cyrillic;  // 1 + 120 bytes
    struct Case {
        std::string name;
        std::string expected;
    };
    // The NUL is added as a character because a string literal would end there when converted, and
    // "nul" would be lost.
    const Case cases[] = {
        {"../x", "_x"},
        {"a/b", "a_b"},
        {"a\\b", "a_b"},
        {"", "fallback"},
        {"..", "fallback"},
        {"/", "_"},
        {"../../etc/passwd", "_._etc_passwd"},
        {"...hidden", "hidden"},
        {"name.", "name"},
        {"  spaced  ", "spaced"},
        {"a..b", "a.b"},
        {"C:<>\"|?*", "C_______"},
        {std::string("tab\there\nnew") + '\0' + "nul", "tab_here_new_nul"},
        {"Dress Up", "Dress Up"},
        {cyrillic, cyrillic},
        {std::string(300, 'a'), std::string(GalleryExporter::MAX_NAME_BYTES, 'a')},
        {longCyrillic, longCyrillic.substr(0, 99)},  // not cut inside a letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(GalleryExporter::SanitizeName(c.name, "fallback"), c.expected) << c.name;
}

TEST_F(ScreenCaptureTest, NastyAlbumAndFileNamesStayInsideTheGallery) {
    struct Case {
        std::string album;
        std::string file;
        fs::path expected;  // relative to the gallery
    };
    // An empty album or file name falls back to its own default, and so does a file called only
    // ".png". The extension is taken off whatever its case and ".png" is put on again, so SHOT.PNG
    // becomes SHOT.png. The length limit covers the name without the extension: 500 letters are
    // cut to MAX_NAME_BYTES and then get four more bytes.
    const Case cases[] = {
        {"../outside", "../../x", fs::path("_outside") / "_._x.png"},
        {"a/b", "c/d.png", fs::path("a_b") / "c_d.png"},
        {"", "", fs::path("Screenshots") / "Screenshot.png"},
        {"Dress Up", ".png", fs::path("Dress Up") / "Screenshot.png"},
        {"Dress Up", "SHOT.PNG", fs::path("Dress Up") / "SHOT.png"},
        {"Dress Up", std::string(500, 'z') + ".png",
         fs::path("Dress Up") / (std::string(GalleryExporter::MAX_NAME_BYTES, 'z') + ".png")},
    };
    for (const Case& c : cases) {
        saved.clear();
        failed.clear();
        CaptureAndFinish(c.album, c.file);
        ASSERT_EQ(saved.size(), 1u) << c.file << (failed.empty() ? "" : ": " + failed[0]);
        EXPECT_EQ(fs::path(saved[0]), gallery / c.expected) << c.file;
        EXPECT_TRUE(fs::exists(gallery / c.expected));
    }
    // These are the places the first case would reach if the names were used as given:
    // "../outside" from the gallery, and "../../x" from an album folder inside it.
    EXPECT_FALSE(fs::exists(gallery.parent_path() / "outside"));
    EXPECT_FALSE(fs::exists(gallery.parent_path() / "x.png"));
}

TEST_F(ScreenCaptureTest, ExistingFilesAreNeverReplaced) {
    fs::create_directories(gallery / "Dress Up");
    std::ofstream(gallery / "Dress Up" / "look.png") << "an older picture";
    // Each capture finishes before the next begins, so each finds the files of those before it:
    // look.png is taken, then look-1.png, then look-2.png.
    for (int i = 0; i < 3; ++i) CaptureAndFinish("Dress Up", "look");
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(fs::path(saved[0]).filename(), "look-1.png");
    EXPECT_EQ(fs::path(saved[1]).filename(), "look-2.png");
    EXPECT_EQ(fs::path(saved[2]).filename(), "look-3.png");
    std::ifstream old(gallery / "Dress Up" / "look.png");
    std::string content((std::istreambuf_iterator<char>(old)), {});
    EXPECT_EQ(content, "an older picture");

    // Two requests in one frame get two files as well.
    saved.clear();
    // Both requests are pending before either file exists, so looking at the disk when the request
    // is made would not keep them apart. Which of the two gets the plain name is left open.
    capture->CaptureToGallery("Dress Up", "pair");
    capture->CaptureToGallery("Dress Up", "pair");
    Finish();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_NE(saved[0], saved[1]);
}

// The events are shared by all components, so the fixture's listener hears failures of the hidden
// one too. In the first half `capture` is the active component during the step; in the second the
// roles are exchanged, so that one active component is there to report the cancelled request.
TEST_F(ScreenCaptureTest, RequestsToAnInactiveComponentFailAndActiveOnesReportForAll) {
    SceneObject* hidden = world.CreateObject("Hidden");
    auto* inactive = hidden->AddComponent<ScreenCapture>();
    hidden->SetActive(false);
    inactive->CaptureToGallery("Dress Up", "x");
    EXPECT_TRUE(failed.empty());
    world.Step(0.016);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], "object 'Hidden' has no active ScreenCapture");

    // A request cut short by disabling is reported, not lost.
    failed.clear();
    capture->CaptureToGallery("Dress Up", "cut");
    capture->SetEnabled(false);
    inactive->GetSceneObject()->SetActive(true);
    world.Step(0.016);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], "the capture of 'cut' was cancelled");
}

TEST_F(ScreenCaptureTest, ARemovedListenerHearsNothingAndEachOtherHearsOnce) {
    // The listeners below refer to this local vector, so they must be removed before the test
    // returns: TearDown steps the world once more and could still deliver a report.
    std::vector<char> heard;
    engine::ListenerId removed = ScreenCapture::ExportSucceeded().AddListener([&](const std::string&) { heard.push_back('r'); });
    ScreenCapture::ExportSucceeded().RemoveListener(removed);
    engine::ListenerId a = ScreenCapture::ExportSucceeded().AddListener([&](const std::string&) { heard.push_back('a'); });
    engine::ListenerId b = ScreenCapture::ExportSucceeded().AddListener([&](const std::string&) { heard.push_back('b'); });
    CaptureAndFinish("Dress Up", "once");
    // Listeners are called in the order they were added. The fixture's own listener hears the save
    // as well but writes to `saved`, so it does not show here.
    EXPECT_EQ(heard, (std::vector<char>{'a', 'b'}));
    ScreenCapture::ExportSucceeded().RemoveListener(a);
    ScreenCapture::ExportSucceeded().RemoveListener(b);
}

// The fixture's override is lifted first, as it would hide the other two sources. Only EXPECT
// checks are used, so a failed one does not return early and skip putting the environment variable
// back.
TEST_F(ScreenCaptureTest, GalleryRootComesFromTheOverrideThenTheEnvironmentThenTheDataFolder) {
    ScreenCapture::SetGalleryRoot(std::nullopt);
    const char* old = std::getenv(ScreenCapture::GALLERY_DIR_ENV);
    // A copy is needed, because the pointer from getenv may no longer be valid once the variable
    // is changed. An unset variable is kept apart from an empty one, so that it can be unset again
    // at the end.
    std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
    ::unsetenv(ScreenCapture::GALLERY_DIR_ENV);
    EXPECT_EQ(ScreenCapture::GalleryRoot(), Platform::PersistentDataPath() / "Gallery");
    ::setenv(ScreenCapture::GALLERY_DIR_ENV, gallery.c_str(), 1);
    EXPECT_EQ(ScreenCapture::GalleryRoot(), gallery);
    // Saves while the variable decides the root, which shows that the files go there and not just
    // that the path is reported.
    CaptureAndFinish("Env", "shot");
    EXPECT_TRUE(fs::exists(gallery / "Env" / "shot.png"));
    ScreenCapture::SetGalleryRoot(gallery / "Override");
    EXPECT_EQ(ScreenCapture::GalleryRoot(), gallery / "Override");
    if (kept) {
        ::setenv(ScreenCapture::GALLERY_DIR_ENV, kept->c_str(), 1);
    } else {
        ::unsetenv(ScreenCapture::GALLERY_DIR_ENV);
    }
}

TEST_F(ScreenCaptureTest, CaptureNamesTheFileByTheLocalTimeInItsAlbum) {
    capture->albumName = "Dress Up";
    capture->Capture();
    Finish();
    ASSERT_EQ(saved.size(), 1u);
    const std::string stem = fs::path(saved[0]).stem().string();
    EXPECT_EQ(fs::path(saved[0]).parent_path(), gallery / "Dress Up");
    // Four digits for the year and two each for month, day, hour, minute and second make 14. The
    // gallery starts out empty, so no "-1" is added to the name to lengthen it.
    EXPECT_EQ(stem.size(), 14u) << stem;
    EXPECT_EQ(stem.find_first_not_of("0123456789"), std::string::npos) << stem;
}

}  // namespace
