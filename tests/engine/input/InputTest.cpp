/*
 * Checks how raw touch, mouse and key events fed to the static Input facade become the state that
 * a frame's reader polls. The tests open a frame with Input::BeginFrame, feed events into it and
 * then read, and the next BeginFrame ages what the last frame left: edges expire, moved touches
 * become stationary and ended ones go away. That order matters, because phases, deltas and edges
 * are relative to the latest BeginFrame. One parameterised suite runs the same edge checks over
 * two mouse buttons and two keys, while the other tests cover touches, the pointer position and
 * ReleaseAll.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "support/FreshProcess.h"

using engine::Input;
using engine::Key;
using engine::LogCapture;
using engine::LogLevel;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public test::FreshProcess {
protected:
    // Input is static, so the screen size is set again before every test instead of being held by
    // a fixture object.
    void SetUp() override {
        Input::SetScreenSize({1080, 1920});
    }
};

// Follows one finger through its whole life, one phase per frame, reading the touch again after
// each step because GetTouch's result is held here as a copy.
TEST_F(InputTest, TouchGoesThroughBeganStationaryMovedEndedAndIsRemoved) {
    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Began, {100, 200});
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_EQ(t.deltaPosition, Vector2(0, 0));

    // Nothing is fed in this frame: BeginFrame alone turns Began into Stationary and keeps the
    // position.
    Input::BeginFrame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.position, Vector2(100, 200));

    // Two moves in one frame merge into one Moved touch. The delta runs from where the frame
    // started, (100, 200), to the last position, (130, 210), which gives (30, 10) and not the last
    // step of (20, 5).
    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Moved, {110, 205});
    Input::FeedTouch(0, TouchPhase::Moved, {130, 210});
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(130, 210));
    EXPECT_EQ(t.deltaPosition, Vector2(30, 10)) << "delta covers every move of the frame";

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    // The end carries a position of its own, so an ending touch can still move: from (130, 210) to
    // (135, 210) is a delta of (5, 0). The touch stays readable for this frame and is dropped by
    // the next BeginFrame.
    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Ended, {135, 210});
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.deltaPosition, Vector2(5, 0));

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// A reader that polls once per frame must not miss a quick tap. The first frame shows Began at the
// moved position (12, 14) with no delta, and the end is kept back for the next frame, where the
// delta is (20, 30) minus (12, 14), so (8, 16).
TEST_F(InputTest, TouchThatBeginsAndEndsInOneFrameIsSeenInTwo) {
    Input::BeginFrame();
    Input::FeedTouch(3, TouchPhase::Began, {10, 10});
    Input::FeedTouch(3, TouchPhase::Moved, {12, 14});
    Input::FeedTouch(3, TouchPhase::Ended, {20, 30});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 14));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 30));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 16));

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// An index into the touches is not a finger id. Touches stay in the order they began, so once
// finger 0 is dropped, fingers 1 and 4 slide down to indices 0 and 1. A move from an unknown
// finger starts a touch with phase Began, whereas an end from one adds nothing.
TEST_F(InputTest, FingersKeepTheirOrderAndUnknownFingersAreHandled) {
    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Began, {1, 1});
    Input::FeedTouch(1, TouchPhase::Began, {2, 2});
    Input::FeedTouch(7, TouchPhase::Ended, {5, 5});  // never began: nothing to end
    EXPECT_EQ(Input::TouchCount(), 2);

    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Canceled, {1, 1});
    Input::FeedTouch(4, TouchPhase::Moved, {9, 9});  // began before anyone listened
    ASSERT_EQ(Input::TouchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);

    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 4);
}

// The default touch has finger id 0, which is also a real finger's id, so the returned value alone
// does not tell a caller that the index was bad.
TEST_F(InputTest, TouchIndexOutOfRangeLogsAndGivesDefault) {
    LogCapture log;
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Input: touch index 0 out of range (0 touches)"));
}

// Mouse buttons and keys share the edge rules; each row drives one of them.
struct Pressable {
    // Becomes the last part of the generated test name, so it has to be unique and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(bool)> press;
    // The first reads the current level; the other two read edges that last for a single frame.
    std::function<bool()> held, down, up;
};

// GoogleTest finds this overload by argument-dependent lookup. Without it a failing row would be
// printed as the raw bytes of the struct.
void PrintTo(const Pressable& p, std::ostream* os) {
    *os << p.name;
}

// Adds the parameter to InputTest instead of using TestWithParam, so that the rows keep the same
// SetUp.
class PressableEdgesTest : public InputTest, public ::testing::WithParamInterface<Pressable> {};

// Walks through a press and a release in separate frames. The repeated press in the first frame
// must not queue another down edge, which the second frame confirms.
TEST_P(PressableEdgesTest, DownAndUpEdgesLastOneFrame) {
    const Pressable& p = GetParam();
    Input::BeginFrame();
    p.press(true);
    EXPECT_TRUE(p.held());
    EXPECT_TRUE(p.down());
    EXPECT_FALSE(p.up());
    p.press(true);  // a second down while held changes nothing
    Input::BeginFrame();
    EXPECT_TRUE(p.held());
    EXPECT_FALSE(p.down());
    Input::BeginFrame();
    p.press(false);
    EXPECT_FALSE(p.held());
    EXPECT_TRUE(p.up());
    EXPECT_FALSE(p.down());
    Input::BeginFrame();
    EXPECT_FALSE(p.held());
    EXPECT_FALSE(p.up());
    p.press(false);  // up while not held changes nothing
    EXPECT_FALSE(p.up());
}

// The release is held over to the next frame, as with a quick touch. Until then the button still
// counts as held, so down and up are not seen together.
TEST_P(PressableEdgesTest, PressAndReleaseInsideOneFrameAreSeenInTwo) {
    const Pressable& p = GetParam();
    Input::BeginFrame();
    p.press(true);
    p.press(false);
    EXPECT_TRUE(p.down());
    EXPECT_TRUE(p.held());
    EXPECT_FALSE(p.up());
    Input::BeginFrame();
    EXPECT_FALSE(p.down());
    EXPECT_FALSE(p.held());
    EXPECT_TRUE(p.up());
    Input::BeginFrame();
    EXPECT_FALSE(p.up());
}

// The BeginFrame in between puts the press in an earlier frame, so the release made by ReleaseAll
// shows at once, without waiting for another frame.
TEST_P(PressableEdgesTest, ReleaseAllLetsGo) {
    const Pressable& p = GetParam();
    Input::BeginFrame();
    p.press(true);
    Input::BeginFrame();
    Input::ReleaseAll();
    EXPECT_FALSE(p.held());
    EXPECT_TRUE(p.up());
}

// Each row wraps one button or key in the same four callables, so a new input needs just a new row
// here to get all the edge checks.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PressableEdgesTest,
    ::testing::Values(
        Pressable{"PrimaryMouse",
                  [](bool d) {
                      // Leaves out the button argument, which stands for button 0, the one the
                      // queries in this row read.
                      Input::FeedMouseButton(d, {5, 6});
                  },
                  [] { return Input::GetMouseButton(0); }, [] { return Input::GetMouseButtonDown(0); },
                  [] { return Input::GetMouseButtonUp(0); }},
        Pressable{"SecondaryMouse",
                  [](bool d) {
                      Input::FeedMouseButton(d, {5, 6}, 1);
                  },
                  [] { return Input::GetMouseButton(1); }, [] { return Input::GetMouseButtonDown(1); },
                  [] { return Input::GetMouseButtonUp(1); }},
        Pressable{"Escape", [](bool d) { Input::FeedKey(Key::Escape, d); },
                  [] { return Input::GetKey(Key::Escape); }, [] { return Input::GetKeyDown(Key::Escape); },
                  [] { return Input::GetKeyUp(Key::Escape); }},
        Pressable{"Z", [](bool d) { Input::FeedKey(Key::Z, d); }, [] { return Input::GetKey(Key::Z); },
                  [] { return Input::GetKeyDown(Key::Z); }, [] { return Input::GetKeyUp(Key::Z); }}),
    [](const ::testing::TestParamInfo<Pressable>& info) { return std::string(info.param.name); });

// A press must not leak into its neighbours. The pointer position follows button events as well as
// moves, here through the secondary button.
TEST_F(InputTest, ButtonsAndKeysAreIndependent) {
    Input::BeginFrame();
    Input::FeedMouseButton(true, {40, 50}, 1);
    Input::FeedKey(Key::P, true);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetKey(Key::B));
    EXPECT_TRUE(Input::GetKeyDown(Key::P));
    EXPECT_EQ(Input::MousePosition(), Vector2(40, 50));
    Input::FeedMouseMove({41, 52});
    EXPECT_EQ(Input::MousePosition(), Vector2(41, 52));
    // Buttons and keys the game does not have are never pressed.
    Input::FeedMouseButton(true, {0, 0}, 7);
    Input::FeedKey(Key::None, true);
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetKey(Key::None));
    EXPECT_FALSE(Input::GetKey(Key::Count));
}

// A canceled touch keeps its last position, (3, 1), and stays readable until the next BeginFrame,
// so that a reader gets one frame in which to abandon its gesture.
TEST_F(InputTest, ReleaseAllCancelsLiveTouches) {
    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Began, {1, 1});
    Input::BeginFrame();
    Input::FeedTouch(0, TouchPhase::Moved, {3, 1});
    Input::ReleaseAll();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(3, 1));
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}
