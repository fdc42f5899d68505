/*
 * Checks that ScriptedInput turns JSON text into timed taps, drags, holds, keys, raw touches and
 * focus changes, and plays them into the Input and Platform facades. The playing tests parse with
 * Load, then call Frame with rising times and read the outcome back from Input or Platform, never
 * from the script's internals. Script positions count y down from the top left while Input counts
 * y up, so the expected positions go through Flip. The remaining tests cover which device a
 * session may be played on, and the exact error text for input that is malformed or cannot be
 * read.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceProfiles.h"
#include "engine/platform/Platform.h"
#include "support/FreshProcess.h"

using engine::Input;
using engine::Key;
using engine::LogCapture;
using engine::LogLevel;
using engine::Platform;
using engine::ScriptedInput;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Shared by SetUp and Flip, which must agree on the height. The tap test also has it built into a
// literal: 1020 is 1920 - 900.
constexpr float SCREEN_H = 1920;

// Screen y of a top-left script position.
Vector2 Flip(float x, float y) {
    // For example, script point (540, 900) is expected at (540, 1020) in Input.
    return {x, SCREEN_H - y};
}

}  // namespace

class ScriptedInputTest : public test::FreshProcess {
protected:
    // Playback needs the height to flip y, so it has to be set before the first Frame. The test of
    // an unset size overrides it with zeros.
    void SetUp() override {
        Input::SetScreenSize({1080, SCREEN_H});
    }

    // For scripts that are expected to parse. The capture lets a failure show the first logged
    // error, and an empty script is then returned in place of the missing one, so the test goes on
    // and reports its own failures without reading an empty optional.
    ScriptedInput Load(std::string_view text) {
        LogCapture log;
        auto script = ScriptedInput::LoadText(text, "test");
        EXPECT_TRUE(script.has_value())
            << (log.Texts(LogLevel::Error).empty() ? "" : log.Texts(LogLevel::Error)[0]);
        return script ? *script : *ScriptedInput::LoadText("[]");
    }

    // One frame of the app loop.
    void Frame(ScriptedInput& script, double t) {
        // Must come before Update. The other way round, a touch the script has just begun would be
        // aged to Stationary before the test could look at it.
        Input::BeginFrame();
        script.Update(t);
    }
};

// An event fires in the first frame whose time has reached its own: not at 1.4, but at 1.5. The
// release follows one frame later, however short that frame is, so both phases can be seen.
TEST_F(ScriptedInputTest, TapIsBeganThenEndedInConsecutiveFramesAtTheFlippedPosition) {
    ScriptedInput script = Load(R"([{"t": 1.5, "tap": [540, 900]}])");
    Frame(script, 1.4);
    EXPECT_EQ(Input::TouchCount(), 0);

    Frame(script, 1.5);
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(540, 1020));
    // The release is still owed, so the script is not finished although its one event has fired.
    EXPECT_FALSE(script.IsFinished());

    Frame(script, 1.52);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(540, 1020));
    // Finished means that everything has been fed. The ended touch itself remains in Input until
    // the next BeginFrame.
    EXPECT_TRUE(script.IsFinished());

    Frame(script, 1.54);
    EXPECT_EQ(Input::TouchCount(), 0);
}

// The position is interpolated by the time elapsed since the drag began. The frame that reaches
// the full duration still sends a move, to the end point, and the end comes a frame later.
TEST_F(ScriptedInputTest, DragMovesAlongTheLineEveryFrameThenEndsAtItsEnd) {
    ScriptedInput script =
        Load(R"([{"t": 2, "drag": {"from": [100, 1000], "to": [500, 600], "duration": 0.4}}])");
    Frame(script, 2.0);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Flip(100, 1000));

    // Each step of 0.1 s is a quarter of the 0.4 s duration, so x grows by 400 / 4 = 100 from its
    // start at 100, and script y falls by 100 from 1000.
    const float expectedX[] = {200, 300, 400, 500};
    for (int i = 0; i < 4; ++i) {
        Frame(script, 2.0 + 0.1 * (i + 1));
        Touch t = Input::GetTouch(0);
        SCOPED_TRACE(i);
        EXPECT_EQ(t.phase, TouchPhase::Moved);
        // Compared with a tolerance because both the frame time and the interpolation are floating
        // point and need not land exactly on whole pixels.
        EXPECT_NEAR(t.position.x, expectedX[i], 1e-3);
        EXPECT_NEAR(t.position.y, SCREEN_H - (1000 - 100 * (i + 1)), 1e-3);
        EXPECT_NEAR(t.deltaPosition.x, 100, 1e-3);
        EXPECT_NEAR(t.deltaPosition.y, 100, 1e-3) << "up the screen is +y once flipped";
    }
    Frame(script, 2.5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Flip(500, 600));
    EXPECT_TRUE(script.IsFinished());
}

// The duration counts from the frame in which the drag began, 0.1, and not from its written time,
// 0.05. At 0.2 half of the 0.2 s has passed, so x is 50; counting from the written time would give
// 75 and skip part of the path.
TEST_F(ScriptedInputTest, LateDragStillRunsItsWholePath) {
    ScriptedInput script =
        Load(R"([{"t": 0.05, "drag": {"from": [0, 0], "to": [100, 0], "duration": 0.2}}])");
    Frame(script, 0.1);  // begins late, at "from"
    EXPECT_EQ(Input::GetTouch(0).position, Flip(0, 0));
    Frame(script, 0.2);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 50, 1e-3);
}

// No moves are fed while holding, so Input itself reports Stationary. Unlike a drag, a hold ends
// in the very frame that reaches its duration, since it has no last position to deliver first.
TEST_F(ScriptedInputTest, HoldStaysStillForItsDurationThenEnds) {
    ScriptedInput script = Load(R"([{"t": 0, "hold": {"pos": [10, 20], "duration": 1}}])");
    Frame(script, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame(script, 0.5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Frame(script, 0.99);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Frame(script, 1.0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Flip(10, 20));
}

// The release is fed by the next Update, so the down and up edges fall in neighbouring frames.
TEST_F(ScriptedInputTest, KeyIsPressedForOneFrame) {
    ScriptedInput script = Load(R"([{"t": 3, "key": "Escape"}])");
    Frame(script, 3);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Frame(script, 3.02);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(script.IsFinished());
}

// The events are written latest first, so playing them in text order would give the wrong
// sequence. The listener's record also shows that the frame at 0.5, before either event is due,
// reports no change.
TEST_F(ScriptedInputTest, FocusChangesReachThePlatformInTimeOrder) {
    std::vector<bool> heard;
    Platform::AddFocusListener([&](bool f) { heard.push_back(f); });
    ScriptedInput script = Load(R"([{"t": 2, "focus": true}, {"t": 1, "focus": false}])");
    Frame(script, 0.5);
    EXPECT_TRUE(Platform::HasFocus());
    Frame(script, 1);
    EXPECT_FALSE(Platform::HasFocus());
    Frame(script, 2);
    EXPECT_TRUE(Platform::HasFocus());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(script.IsFinished());
}

// With the mouse flag the same gesture goes to button 0 and the pointer position, and no touch is
// made, so code that reads both does not see the tap twice.
TEST_F(ScriptedInputTest, MouseTapDrivesThePrimaryButton) {
    ScriptedInput script = Load(R"([{"t": 0, "tap": [30, 40], "mouse": true}])");
    Frame(script, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Flip(30, 40));
    EXPECT_EQ(Input::TouchCount(), 0);
    Frame(script, 0.02);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// A raw touch keeps the finger id and phase it was written with, unlike a gesture, which is given
// a finger. Its position is still flipped.
TEST_F(ScriptedInputTest, RawTouchesAreFedAsWritten) {
    ScriptedInput script = Load(R"([{"t": 0, "touch": {"id": 2, "phase": "Began", "pos": [1, 2]}},
                                    {"t": 0.1, "touch": {"id": 2, "phase": "Canceled", "pos": [3, 4]}}])");
    Frame(script, 0);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    Frame(script, 0.1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(0).position, Flip(3, 4));
}

// Fingers are handed out when a gesture starts, not in text order: the hold starts first and gets
// finger 0, and the tap, starting while that finger is down, gets finger 1.
TEST_F(ScriptedInputTest, UnsortedEventsRunInTimeOrderAndOverlappingGesturesUseSeparateFingers) {
    ScriptedInput script = Load(R"([{"t": 0.1, "tap": [5, 5]},
                                    {"t": 0, "hold": {"pos": [9, 9], "duration": 1}}])");
    Frame(script, 0);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Flip(9, 9));
    Frame(script, 0.1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

// At 0.02 the first tap's release and the second tap's press are both due. The release is fed and
// the press is put off to the next frame, 0.04, so the touch count stays at one throughout.
TEST_F(ScriptedInputTest, PressDueInTheFrameAnotherEndsWaitsOneFrame) {
    // Without the wait, code that watches the first touch would see one press instead of two.
    ScriptedInput script = Load(R"([{"t": 0, "tap": [5, 5]}, {"t": 0.01, "tap": [7, 7]}])");
    Frame(script, 0);
    Frame(script, 0.02);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame(script, 0.04);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Flip(7, 7));
}

// The key fires at 1 and is released at 1.1. The clock then drops to 0.5 and passes 1 again on the
// way to 1.2, and an event that has already fired must not fire a second time.
TEST_F(ScriptedInputTest, ClockGoingBackReplaysNothing) {
    ScriptedInput script = Load(R"([{"t": 1, "key": "A"}])");
    Frame(script, 1);
    Frame(script, 1.1);
    Frame(script, 0.5);
    Frame(script, 1.2);
    EXPECT_FALSE(Input::GetKeyDown(Key::A));
    EXPECT_TRUE(script.IsFinished());
}

TEST_F(ScriptedInputTest, SampleFileRunsToTheEnd) {
    // Built from the path this source was compiled under, so the data folder must still be beside
    // it when the test runs.
    auto file = std::filesystem::path(__FILE__).parent_path() / "data" / "sample_script.json";
    auto script = ScriptedInput::LoadFile(file);
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->EventCount(), 6);
    bool sawEscape = false;
    bool sawMouse = false;
    // The bound allows 200 / 60, about 3.3 seconds of script time. A script that never finishes
    // therefore fails the check below instead of hanging the run.
    for (int frame = 0; frame <= 200 && !script->IsFinished(); ++frame) {
        Frame(*script, frame / 60.0);
        // Edges last one frame, so they are gathered over the whole run; looking after the loop
        // would miss them.
        sawEscape |= Input::GetKeyDown(Key::Escape);
        sawMouse |= Input::GetMouseButtonDown(0);
    }
    EXPECT_TRUE(script->IsFinished());
    EXPECT_TRUE(sawEscape);
    EXPECT_TRUE(sawMouse);
}

// Two frames give one warning, so the problem is not repeated on every frame. The script is empty,
// which shows that the check does not wait for an event with a position.
TEST_F(ScriptedInputTest, UnsetScreenSizeIsReported) {
    Input::SetScreenSize({0, 0});
    ScriptedInput script = Load(R"([])");
    LogCapture log;
    Frame(script, 0);
    Frame(script, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// A file that cannot be read gives an empty optional and an error naming the path, so a caller has
// to test the result before playing it.
TEST_F(ScriptedInputTest, MissingFileIsAnError) {
    LogCapture log;
    EXPECT_FALSE(ScriptedInput::LoadFile("/nonexistent/script.json").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ScriptedInput: cannot read /nonexistent/script.json"));
}

// Positions only mean something on the screen a session was written for.
TEST_F(ScriptedInputTest, ASessionPlaysOnlyOnTheDeviceAndScreenItWasWrittenFor) {
    // value() throws if a profile name is unknown, so a renamed profile fails here and not in a
    // confusing comparison below.
    const engine::DeviceProfile phone = engine::DeviceProfiles::Find("phone").value();
    const engine::DeviceProfile tablet = engine::DeviceProfiles::Find("tablet").value();
    // A copy of the desktop profile with another screen, to tell a mismatch of size from a
    // mismatch of device name.
    engine::DeviceProfile desktop4x3 = engine::DeviceProfiles::Find("desktop").value();
    desktop4x3.screenWidth = 1024;
    desktop4x3.screenHeight = 768;
    struct Case {
        const char* session;
        // Refers to the profiles above, so they have to outlive the table.
        const engine::DeviceProfile& run;
        const char* mismatch;  // empty: it plays
    };
    // Both the device name and the screen size must match. A session without a screen takes its
    // profile's own size, which is why a plain desktop session, 1280x720, is refused on the
    // 1024x768 run, while one that states 1024x768 plays. An unknown device and a bare array of
    // events both load without error; they are turned down here, when compared with the run.
    const Case cases[] = {
        {R"({"device": "tablet", "events": [{"t": 1, "tap": [5, 5]}]})", tablet, ""},
        {R"({"device": "tablet", "events": []})", phone,
         "was written for the tablet (1536x2048), not for this run's phone (1080x1920)"},
        {R"({"device": "phone", "events": []})", tablet,
         "was written for the phone (1080x1920), not for this run's tablet (1536x2048)"},
        {R"({"device": "desktop", "screen": [1024, 768], "events": []})", desktop4x3, ""},
        {R"({"device": "desktop", "events": []})", desktop4x3,
         "was written for the desktop (1280x720), not for this run's desktop (1024x768)"},
        {R"({"device": "desktop", "screen": [2560, 1080], "events": []})", desktop4x3,
         "was written for the desktop (2560x1080), not for this run's desktop (1024x768)"},
        {R"({"device": "watch", "events": []})", phone, "was written for an unknown device 'watch'"},
        {R"([{"t": 1, "tap": [5, 5]}])", phone,
         "names no device it was written for (its \"device\" member), so it cannot be played on this run's phone "
         "(1080x1920)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session);
        ScriptedInput script = Load(c.session);
        EXPECT_EQ(script.MismatchWith(c.run), c.mismatch);
    }
    // The session's own screen is what the getters return, in place of the desktop profile's
    // 1280x720.
    ScriptedInput sized = Load(R"({"device": "desktop", "screen": [1024, 768], "events": [{"t": 0, "key": "A"}]})");
    EXPECT_EQ(sized.Device(), "desktop");
    EXPECT_EQ(sized.ScreenWidth(), 1024);
    EXPECT_EQ(sized.ScreenHeight(), 768);
    EXPECT_EQ(sized.EventCount(), 1);
}

// One text that must be refused, together with the complaint it must produce. The pointers refer
// to string literals, so copying a row is harmless.
struct BadScript {
    // Used as the suffix of the generated test name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    const char* text;
    const char* error;  // exact error line after "ScriptedInput: bad.json: "
};

// Lets GoogleTest print a failing row by its name; its default for this struct would be raw bytes.
void PrintTo(const BadScript& c, std::ostream* os) {
    *os << c.name;
}

// Needs neither a fresh process nor a screen size, because the rows are parsed and never played.
class MalformedScriptTest : public ::testing::TestWithParam<BadScript> {};

// Requires exactly one error, so the loader has to stop at the first fault and not report it again
// on the way out. The size is asserted first because the next line reads element 0.
TEST_P(MalformedScriptTest, IsRejectedNamingEntryAndField) {
    LogCapture log;
    EXPECT_FALSE(ScriptedInput::LoadText(GetParam().text, "bad.json").has_value());
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::string("ScriptedInput: bad.json: ") + GetParam().error);
}

// Entries are numbered from 0 and nested fields are written with a dot, as in 'drag.to'. One bad
// entry refuses the whole script even after a good one, as NoAction shows with its error in entry
// 1. Events inside a session get the same messages as those in a bare array. Misspelt fields, keys
// and phases are refused instead of ignored, so a typing error cannot quietly change what a script
// does.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScriptTest,
    ::testing::Values(
        BadScript{"RootNotArray", R"(17)", "expected a JSON array of events"},
        BadScript{"RootOneEventNotSession", R"({"t": 1, "tap": [1, 2]})",
                  "unknown member 't'; expected device, screen and events"},
        BadScript{"SessionWithoutDevice", R"({"events": []})",
                  "member 'device': expected the name of the device profile the session was written for"},
        BadScript{"SessionDeviceEmpty", R"({"device": "", "events": []})",
                  "member 'device': expected the name of the device profile the session was written for"},
        BadScript{"SessionDeviceNumber", R"({"device": 2, "events": []})",
                  "member 'device': expected the name of the device profile the session was written for"},
        BadScript{"SessionScreenOneSide", R"({"device": "desktop", "screen": [1024], "events": []})",
                  "member 'screen': expected [width, height] in whole pixels from 1 to 100000"},
        BadScript{"SessionScreenFraction", R"({"device": "desktop", "screen": [1024.5, 768], "events": []})",
                  "member 'screen': expected [width, height] in whole pixels from 1 to 100000"},
        BadScript{"SessionScreenZero", R"({"device": "desktop", "screen": [0, 768], "events": []})",
                  "member 'screen': expected [width, height] in whole pixels from 1 to 100000"},
        BadScript{"SessionScreenHuge", R"({"device": "desktop", "screen": [1e12, 768], "events": []})",
                  "member 'screen': expected [width, height] in whole pixels from 1 to 100000"},
        BadScript{"SessionWithoutEvents", R"({"device": "phone"})", "member 'events': missing"},
        BadScript{"SessionEventsNotArray", R"({"device": "phone", "events": {"t": 1}})",
                  "expected a JSON array of events"},
        BadScript{"SessionBadEvent", R"({"device": "phone", "events": [{"t": 1}]})",
                  "entry 0: expected one of tap, drag, hold, key, touch, focus"},
        BadScript{"EntryNotObject", R"([1])", "entry 0: expected an object"},
        BadScript{"TimeMissing", R"([{"tap": [1, 2]}])", "entry 0: field 't': missing"},
        BadScript{"TimeNotNumber", R"([{"t": "1", "tap": [1, 2]}])",
                  "entry 0: field 't': expected a number of seconds"},
        BadScript{"TimeNegative", R"([{"t": -1, "tap": [1, 2]}])",
                  "entry 0: field 't': expected a number of seconds >= 0"},
        BadScript{"NoAction", R"([{"t": 0, "tap": [1, 2]}, {"t": 1}])",
                  "entry 1: expected one of tap, drag, hold, key, touch, focus"},
        BadScript{"TwoActions", R"([{"t": 0, "tap": [1, 2], "key": "A"}])",
                  "entry 0: has both 'tap' and 'key'; expected exactly one of tap, drag, hold, key, touch, focus"},
        BadScript{"UnknownField", R"([{"t": 0, "tap": [1, 2], "durration": 1}])",
                  "entry 0: field 'durration': unknown field"},
        BadScript{"TapOneCoordinate", R"([{"t": 0, "tap": [1]}])",
                  "entry 0: field 'tap': expected [x, y] in pixels"},
        BadScript{"TapTextCoordinate", R"([{"t": 0, "tap": ["1", 2]}])",
                  "entry 0: field 'tap': expected [x, y] in pixels"},
        BadScript{"TapObject", R"([{"t": 0, "tap": {"x": 1, "y": 2}}])",
                  "entry 0: field 'tap': expected [x, y] in pixels"},
        BadScript{"DragNotObject", R"([{"t": 0, "drag": [1, 2]}])",
                  "entry 0: field 'drag': expected an object with from, to and duration"},
        BadScript{"DragMissingTo", R"([{"t": 0, "drag": {"from": [1, 2], "duration": 1}}])",
                  "entry 0: field 'drag.to': missing"},
        BadScript{"DragNegativeDuration",
                  R"([{"t": 0, "drag": {"from": [1, 2], "to": [3, 4], "duration": -0.5}}])",
                  "entry 0: field 'drag.duration': expected a number of seconds >= 0"},
        BadScript{"DragUnknownField",
                  R"([{"t": 0, "drag": {"from": [1, 2], "to": [3, 4], "duration": 1, "speed": 2}}])",
                  "entry 0: field 'drag.speed': unknown field"},
        BadScript{"HoldMissingPos", R"([{"t": 0, "hold": {"duration": 1}}])",
                  "entry 0: field 'hold.pos': missing"},
        BadScript{"FocusNotBool", R"([{"t": 0, "focus": "off"}])", "entry 0: field 'focus': expected true or false"},
        BadScript{"FocusWithMouse", R"([{"t": 0, "focus": false, "mouse": true}])",
                  "entry 0: field 'mouse': only allowed with tap, drag or hold"},
        BadScript{"KeyUnknown", R"([{"t": 0, "key": "Escap"}])", "entry 0: field 'key': unknown key 'Escap'"},
        BadScript{"KeyNumber", R"([{"t": 0, "key": 27}])",
                  "entry 0: field 'key': expected a key name such as \"Escape\""},
        BadScript{"TouchNegativeId", R"([{"t": 0, "touch": {"id": -1, "phase": "Began", "pos": [1, 2]}}])",
                  "entry 0: field 'touch.id': expected a finger id from 0 to 1000"},
        BadScript{"TouchBadPhase", R"([{"t": 0, "touch": {"id": 0, "phase": "Cancelled", "pos": [1, 2]}}])",
                  "entry 0: field 'touch.phase': expected one of Began, Moved, Stationary, Ended, Canceled"},
        BadScript{"TouchMissingPos", R"([{"t": 0, "touch": {"id": 0, "phase": "Began"}}])",
                  "entry 0: field 'touch.pos': missing"},
        BadScript{"MouseOnKey", R"([{"t": 0, "key": "A", "mouse": true}])",
                  "entry 0: field 'mouse': only allowed with tap, drag or hold"},
        BadScript{"MouseNotBool", R"([{"t": 0, "tap": [1, 2], "mouse": 1}])",
                  "entry 0: field 'mouse': expected true or false"}),
    [](const ::testing::TestParamInfo<BadScript>& info) { return std::string(info.param.name); });

// Text that is not JSON at all is reported by position, since there are no entries or fields to
// name yet.
TEST(MalformedScriptJsonTest, SyntaxErrorsAreReportedWithTheSourceAndPosition) {
    struct Case {
        const char* text;
        // Just the start of the parser's message; its wording after the position is left open,
        // except in the overflow row.
        const char* where;
    };
    // Lines and columns count from 1. Text that stops too early is reported one past its last
    // character: "[" fails at column 2 and "[1, 2" at column 6. A wrong character is reported at
    // its own place, such as the brace after the stray comma at column 10. The overflowing number
    // is reported at its last digit, column 11 of the second line.
    const Case cases[] = {
        {"", "line 1, column 1: "},
        {"[", "line 1, column 2: "},
        {"[{\"t\": 1,}]", "line 1, column 10: "},
        {"[1, 2", "line 1, column 6: "},
        // A number no double holds is an error of the text too, not an abort.
        {"[\n{\"t\": 1e999, \"tap\": [1, 2]}]", "line 2, column 11: number overflow parsing '1e999'"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(ScriptedInput::LoadText(c.text, "bad.json").has_value()) << c.text;
        // On failure the first captured line is printed, with a guard for the case where nothing
        // was logged.
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error,
                                          std::string("ScriptedInput: bad.json: not valid JSON at ") + c.where))
            << c.text << "\n" << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
}
