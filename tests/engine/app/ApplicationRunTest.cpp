// The frame loop's exit: its code for a run that could not do what it was asked, and a clean stop
// on SIGINT and SIGTERM.
#include "engine/app/Application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "support/FreshProcess.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::AppOptions;
using engine::ApplicationConfig;
using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;

// Every test here fills in `options` and `config`, calls `Application::Run` and judges the run by
// its exit code, its captured log and what the callbacks saw. The expected codes are 0 for a run
// that did its job, 1 when a screenshot could not be written, 2 when the options or the session
// are refused before the loop, and 128 plus the signal number after a signal.
class ApplicationRunTest : public test::FreshProcess {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test processes that run at the same time apart, and the counter
        // keeps the fixtures within one process apart, so no two tests share a folder or a
        // preferences database.
        dir = fs::temp_directory_path() / ("pavlette_app_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::create_directories(dir);
        Preferences::SetDatabasePath(dir / "prefs.sqlite3");
        // Only the console is silenced; the tests still read the messages through LogCapture.
        engine::Log::SetConsoleEnabled(false);
        options.headless = true;
    }
    void TearDown() override {
        engine::Log::SetConsoleEnabled(true);
        // The preferences are pointed away from the folder before the folder is deleted.
        Preferences::SetDatabasePath({});
        // With an error code, remove_all reports a failure instead of throwing, so a leftover file
        // cannot fail a test that passed.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    AppOptions options;
    ApplicationConfig config;  // no start scene: an empty world is enough for the loop
};

TEST_F(ApplicationRunTest, AnUnknownDeviceIsOneErrorThatListsTheProfiles) {
    LogCapture log;
    options.device = "watch";
    // If the name were accepted by mistake, the run would end after one frame and the test would
    // fail on the exit code instead of hanging.
    options.frames = 1;
    EXPECT_EQ(Application::Run(options, config), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    const auto errors = log.Texts(LogLevel::Error);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Unknown device profile 'watch'; the profiles are: phone-notch, phone, tablet, desktop");
}

TEST_F(ApplicationRunTest, AScreenSizeResizesTheProfileAndSetsItsOrientation) {
    options.device = "phone";
    options.screenWidth = 2560;
    options.screenHeight = 1080;
    options.frames = 1;
    int width = 0, height = 0;
    // Starts as the opposite of the expected value, so the check below passes only if the callback
    // ran and saw Landscape. 2560 is wider than 1080, which turns the phone on its side.
    engine::ScreenOrientation orientation = engine::ScreenOrientation::Portrait;
    // The values are read while the loop runs, so the checks do not depend on what the platform
    // reports after Run has returned.
    config.afterFrame = [&](engine::World&) {
        width = engine::Platform::ScreenWidth();
        height = engine::Platform::ScreenHeight();
        orientation = engine::Platform::ActiveDeviceProfile().orientation;
    };
    ASSERT_EQ(Application::Run(options, config), 0);
    EXPECT_EQ(width, 2560);
    EXPECT_EQ(height, 1080);
    EXPECT_EQ(orientation, engine::ScreenOrientation::Landscape);

    // A size the profile's insets do not fit is refused with its reason.
    LogCapture log;
    options.device = "phone-notch";
    options.screenWidth = 300;
    options.screenHeight = 100;
    EXPECT_EQ(Application::Run(options, config), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A session's taps are placed for one screen; on another they press other controls, and the run
// must not go on as if it were playing the session.
TEST_F(ApplicationRunTest, ASessionWrittenForAnotherDeviceIsRefusedBeforeAFrameRuns) {
    struct Case {
        const char* what;
        const char* session;
        const char* device;
        int screenWidth, screenHeight;
        int exitCode;
        const char* error;  // after "The session <file> "; empty when it plays
    };
    // A size of 0 by 0 leaves the profile at its own size, and a session that gives no "screen" is
    // held to the size of the device it names. So a desktop session without one means 1280x720 and
    // is refused on a 1024x768 desktop, while one that says [1024, 768] plays there. The device
    // name and the size must both match.
    const Case cases[] = {
        {"its own device", R"({"device": "tablet", "events": [{"t": 0, "key": "A"}]})", "tablet", 0, 0, 0, ""},
        {"a phone's on a tablet", R"({"device": "phone", "events": []})", "tablet", 0, 0, 2,
         "was written for the phone (1080x1920), not for this run's tablet (1536x2048)"},
        {"a tablet's on the default phone", R"({"device": "tablet", "events": []})", "", 0, 0, 2,
         "was written for the tablet (1536x2048), not for this run's phone (1080x1920)"},
        {"its own resized screen", R"({"device": "desktop", "screen": [1024, 768], "events": []})", "desktop", 1024,
         768, 0, ""},
        {"another size of its device", R"({"device": "desktop", "events": []})", "desktop", 1024, 768, 2,
         "was written for the desktop (1280x720), not for this run's desktop (1024x768)"},
        {"no device named", R"([{"t": 0, "key": "A"}])", "phone", 0, 0, 2,
         "names no device it was written for (its \"device\" member), so it cannot be played on this run's phone "
         "(1080x1920)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartProcess();
        const fs::path file = dir / "session.json";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before Run reads it. Opening it also empties what the previous case wrote.
        std::ofstream(file) << c.session;
        options.inputScript = file.string();
        options.device = c.device;
        options.screenWidth = c.screenWidth;
        options.screenHeight = c.screenHeight;
        options.frames = 2;
        long frames = 0;
        // Counts the frames that ran: a refused session must leave it at 0, which shows that the
        // refusal comes before the loop and not after a first frame.
        config.afterFrame = [&](engine::World&) { ++frames; };
        LogCapture log;
        EXPECT_EQ(Application::Run(options, config), c.exitCode);
        if (c.exitCode == 0) {
            EXPECT_EQ(frames, 2);
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        } else {
            EXPECT_EQ(frames, 0);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "The session " + file.string() + " " + c.error))
                << (log.Texts(LogLevel::Error).empty() ? "no error" : log.Texts(LogLevel::Error).front());
        }
    }
}

TEST_F(ApplicationRunTest, AHeadlessRunSaysNobodyIsAtTheScreenBeforeSetUp) {
    std::vector<std::string> heard;
    // Both callbacks append to one list, so the comparison below checks their order as well as
    // that each ran exactly once.
    config.displayChosen = [&](bool shown) { heard.push_back(shown ? "shown" : "nobody"); };
    config.setup = [&](engine::World&) { heard.push_back("setup"); };
    options.frames = 1;
    ASSERT_EQ(Application::Run(options, config), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"nobody", "setup"}));
}

TEST_F(ApplicationRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // A plain file stands where the first two cases need a folder, so the folder cannot be made
    // whatever rights the test runs with. The third case names a folder that does not exist yet
    // and must be created by the run.
    std::ofstream(dir / "a_file") << "in the way";
    struct Case {
        const char* what;
        fs::path path;
        double every;
        int exitCode;
    };
    const Case cases[] = {
        {"the last frame, into a folder that is a file", dir / "a_file" / "frame.png", 0, 1},
        {"numbered frames, into a folder that is a file", dir / "a_file" / "frame.png", 0.05, 1},
        {"a folder that can be made", dir / "shots" / "frame.png", 0, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Six frames at 1/60 s last 0.1 s, so an interval of 0.05 s falls due within the run.
        options.frames = 6;
        options.screenshotPath = c.path.string();
        options.screenshotEvery = c.every;
        EXPECT_EQ(Application::Run(options, config), c.exitCode) << c.what;
        // The exit code and the log must agree: an error is logged exactly when the run fails.
        EXPECT_EQ(log.Count(LogLevel::Error) > 0, c.exitCode != 0) << c.what;
    }
}

TEST_F(ApplicationRunTest, HeadlessRunsDrawTheFramesThatAreCapturedOrEveryOneWhenAsked) {
    struct Case {
        const char* what;
        bool drawAll;
        double screenshotEvery;  // seconds; below 0: no screenshots
        int drawn;               // of 6 frames at 1/60 s
    };
    // A headless run skips the drawing of frames that nobody captures, hence 0 draws without
    // screenshots and 4 of 6 at an interval of two frames. `drawAll` lifts this, and screenshots
    // on top of it must not draw a frame twice, so the count stays 6.
    const Case cases[] = {
        {"nothing captured", false, -1, 0},
        {"every frame asked for", true, -1, 6},
        {"a screenshot every 2 frames, from the first", false, 2.0 / 60, 4},
        {"every frame and screenshots", true, 2.0 / 60, 6},
    };
    for (const Case& c : cases) {
        int drawn = 0;
        // Set again for each case, because the callback refers to the `drawn` of this pass of the
        // loop.
        config.draw = [&](engine::World&, engine::RenderDevice&) { ++drawn; };
        options.frames = 6;
        options.screenWidth = 64;  // small screenshots
        options.screenHeight = 96;
        options.drawAll = c.drawAll;
        options.screenshotPath = c.screenshotEvery < 0 ? "" : (dir / "shots" / "frame.png").string();
        // The negative marker belongs to the table only; the run gets an empty path and an
        // interval of 0 in its place.
        options.screenshotEvery = c.screenshotEvery < 0 ? 0 : c.screenshotEvery;
        EXPECT_EQ(Application::Run(options, config), 0) << c.what;
        EXPECT_EQ(drawn, c.drawn) << c.what;
    }
}

TEST_F(ApplicationRunTest, SigintAndSigtermStopTheRunWithPreferencesClosed) {
    struct sigaction before {};
    // With no new action given, sigaction only reads the current handler, which the end of the
    // test compares with.
    sigaction(SIGTERM, nullptr, &before);
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        long frames = 0;
        config.afterFrame = [&](engine::World&) {
            if (++frames == 3) {
                // A write just before the signal gives the shutdown something to put away;
                // otherwise the check for the write-ahead log would prove little.
                Preferences::SetInt("muz", 0);
                // The handler runs before raise returns, so the signal arrives in the middle of
                // frame 3. The loop must finish that frame and start no fourth.
                std::raise(signal);
            }
        };
        options.seconds = 600;  // far longer than the test may take
        LogCapture log;
        // The shell's convention for a process ended by a signal: 130 for SIGINT (2) and 143 for
        // SIGTERM (15).
        EXPECT_EQ(Application::Run(options, config), 128 + signal);
        EXPECT_EQ(frames, 3) << "the frame that saw the signal was the last";
        EXPECT_TRUE(log.Contains(LogLevel::Info, signal == SIGINT ? "Stopped by SIGINT" : "Stopped by SIGTERM"));
        // Closed: the write-ahead log is folded into the file and removed.
        EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3-wal"));
        // The fallback is 1, so a 0 can only come from the stored value.
        EXPECT_EQ(Preferences::GetInt("muz", 1), 0);
        // The read above used the preferences again after the run had closed them, so they are
        // closed before the next signal's run.
        Preferences::Close();
    }
    // The previous handlers are back once the loop is over.
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
