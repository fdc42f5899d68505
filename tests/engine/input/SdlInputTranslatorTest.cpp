/*
 * Feeds hand-built SDL events to SdlInputTranslator and checks what they become in the static
 * Input state. A test normally builds an event with one of the helpers, calls Input::BeginFrame,
 * translates the event and then queries Input. BeginFrame comes first because down, up, scroll and
 * touch phases belong to a single frame. Mouse and finger positions are expected in screen pixels
 * with y pointing up, while SDL counts y downwards from the top of the window.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/log/Log.h"
#include "support/FreshProcess.h"

using engine::Input;
using engine::Key;
using engine::SdlInputTranslator;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// x and y are window coordinates with the origin at the top left, so a test has to pass values
// from before any scaling or flipping.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y downwards, not as pixels
// like the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sends further SDL_KEYDOWN events while a key is held and marks them with the repeat field,
// so both kinds share one type here.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

}  // namespace

// Sets the screen size before a test body creates its translator. The expected pixel values all
// derive from 1080 x 1920, so changing it means recalculating them.
class SdlInputTranslatorTest : public test::FreshProcess {
protected:
    void SetUp() override {
        Input::SetScreenSize({1080, 1920});
    }
};

TEST_F(SdlInputTranslatorTest, MouseIsScaledFromTheWindowAndFlipped) {
    SdlInputTranslator translator({.windowWidth = 540, .windowHeight = 960});
    Input::BeginFrame();
    EXPECT_TRUE(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200)));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The window is half the screen size, so coordinates double: x is 100 * 2 = 200, and y is 1920
    // - 200 * 2 = 1520.
    EXPECT_EQ(Input::MousePosition(), Vector2(200, 1520));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 540;
    motion.motion.y = 960;
    translator.Translate(motion);
    EXPECT_EQ(Input::MousePosition(), Vector2(1080, 0));

    Input::BeginFrame();
    // A release carries a position too, and it moves the pointer: the window's top left becomes
    // (0, 1920).
    translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 1920));

    // SDL numbers left as 1 and right as 3, while Input uses 0 and 1, so the mapping is not a
    // plain subtraction.
    translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTranslatorTest, FingersGetScreenPixelsAndSmallIds) {
    SdlInputTranslator translator({.windowWidth = 540, .windowHeight = 960});
    Input::BeginFrame();
    translator.Translate(Finger(SDL_FINGERDOWN, 900001, 0.5f, 0.25f));
    translator.Translate(Finger(SDL_FINGERDOWN, 900002, 0.0f, 1.0f));
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 0.5 * 1080 = 540 and (1 - 0.25) * 1920 = 1440. The large SDL finger ids are replaced by
    // small ones counted from 0.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(540, 1440));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(0, 0));

    Input::BeginFrame();
    translator.Translate(Finger(SDL_FINGERMOTION, 900001, 0.5f, 0.5f));
    translator.Translate(Finger(SDL_FINGERUP, 900002, 0.0f, 1.0f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The finger goes from y 1440 to (1 - 0.5) * 1920 = 960. Moving down the window is therefore a
    // negative delta of 480.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, -480));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

    // The lifted finger's id is free again.
    Input::BeginFrame();
    // The ended touch stayed readable during its own frame and is gone after BeginFrame, so the
    // count is 2 again, not 3.
    translator.Translate(Finger(SDL_FINGERDOWN, 900003, 0.1f, 0.1f));
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(SdlInputTranslatorTest, WheelTurnsAddUpInTheirFrameWithTheNaturalFlipTakenOut) {
    auto wheel = [](int x, int y, bool flipped) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = x;
        e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        return e;
    };
    SdlInputTranslator t;
    Input::BeginFrame();
    EXPECT_TRUE(t.Translate(wheel(0, 1, false)));
    EXPECT_TRUE(t.Translate(wheel(0, 2, false)));
    // A flipped event has its sign reversed by SDL, so it is negated before being added: x becomes
    // -1, while the two normal turns give y = 1 + 2 = 3.
    EXPECT_TRUE(t.Translate(wheel(1, 0, true)));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(-1, 3));
    Input::BeginFrame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
    EXPECT_TRUE(t.Translate(wheel(0, -1, true)));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 1));
}

TEST_F(SdlInputTranslatorTest, KeysMapToGameKeysAndRepeatsAreNotNewPresses) {
    SdlInputTranslator translator;
    Input::BeginFrame();
    translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    Input::BeginFrame();
    // The new frame clears the earlier press, so a repeat wrongly taken as a press would show up
    // in GetKeyDown. The key must still count as held.
    translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK, true));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    translator.Translate(KeyEvent(SDL_KEYUP, SDLK_AC_BACK));
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));

    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_ESCAPE), Key::Escape);
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_b), Key::B);
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_z), Key::Z);
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_0), Key::Alpha0);
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_9), Key::Alpha9);
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_KP_ENTER), Key::Return);
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_LEFT), Key::LeftArrow);
    // A key without a counterpart maps to Key::None.
    EXPECT_EQ(SdlInputTranslator::KeyFromSdl(SDLK_F1), Key::None);
}

TEST_F(SdlInputTranslatorTest, FocusChangesReachTheCallbackAndLosingFocusLetsGo) {
    SdlInputTranslator translator;
    std::vector<bool> focus;
    translator.SetFocusCallback([&](bool focused) { focus.push_back(focused); });
    Input::BeginFrame();
    translator.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    // Starting a new frame separates the press and touch from the focus loss, so the cancel and
    // the key release seen below come from losing focus, with no finger-up or key-up event sent.
    Input::BeginFrame();
    EXPECT_TRUE(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_TRUE(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED)));
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));

    // Translate returns false for events it does not use. Being a window event is not enough:
    // focus and size changes return true, a move does not.
    EXPECT_FALSE(translator.Translate(Window(SDL_WINDOWEVENT_MOVED)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(translator.Translate(quit));
}

TEST_F(SdlInputTranslatorTest, BadWindowSizeFallsBackToTheScreenSize) {
    // The capture has to exist before the translator, because the message is logged during
    // construction.
    engine::LogCapture log;
    SdlInputTranslator translator({.windowWidth = 0, .windowHeight = 20});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "SdlInputTranslator: the window size must be positive; using the screen size"));
    Input::BeginFrame();
    translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    // One bad dimension discards both. With the screen size in use the scale is 1, so y is 1920 -
    // 20 = 1900; had the height of 20 been kept, y would be 0.
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 1900));
}

namespace {

// For a size change SDL carries the new width in data1 and the new height in data2.
SDL_Event Resized(int width, int height) {
    SDL_Event e = Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    e.window.data1 = width;
    e.window.data2 = height;
    return e;
}

}  // namespace

TEST_F(SdlInputTranslatorTest, PointersFollowTheWindowThroughResizesAndMissTheBars) {
    // The 1080 x 1920 screen in a 540 x 960 window, then resized: wider windows get bars left and
    // right, taller ones above and below; the picture keeps its aspect.
    SdlInputTranslator translator({.windowWidth = 540, .windowHeight = 960});
    struct Case {
        const char* what;
        int windowW, windowH;
        int x, y;         // mouse, in window coordinates
        Vector2 screen;   // where it lands, device pixels, y up
    };
    // The picture's scale is the smaller of the two window-to-screen ratios. At 1080 x 960 that is
    // 0.5, so the picture is 540 wide with bars of (1080 - 540) / 2 = 270. Mouse x 100 then gives
    // (100 - 270) / 0.5 = -340: positions on a bar fall outside the screen and are not clamped.
    const Case cases[] = {
        {"as made: the centre", 540, 960, 270, 480, {540, 960}},
        {"twice as wide: bars of 270 each side, the centre", 1080, 960, 540, 480, {540, 960}},
        {"twice as wide: the picture's top-left corner", 1080, 960, 270, 0, {0, 1920}},
        {"twice as wide: on the left bar", 1080, 960, 100, 480, {-340, 960}},
        {"twice as tall: the picture's bottom-right corner", 540, 1920, 540, 1440, {1080, 0}},
        {"larger, same aspect", 1080, 1920, 108, 192, {108, 1728}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(translator.Translate(Resized(c.windowW, c.windowH))) << c.what;
        Input::BeginFrame();
        translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y));
        EXPECT_EQ(Input::MousePosition(), c.screen) << c.what;
        // One translator serves all the cases, so the button is let go before the next press, and
        // each resize must fully replace the size before it.
        translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.x, c.y));
    }
    // Fingers are fractions of the whole window, bars included.
    translator.Translate(Resized(1080, 960));
    Input::BeginFrame();
    translator.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    translator.Translate(Finger(SDL_FINGERDOWN, 8, 0.25f, 0.0f));
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(540, 960));
    // 0.25 * 1080 = 270, exactly the width of the left bar, so the finger lands on the picture's
    // left edge, x = 0.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(0, 1920));
}
