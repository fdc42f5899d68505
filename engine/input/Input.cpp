/*
 * Collects touch, mouse and key events into one shared state that game code polls. The Feed
 * functions change that state as events arrive, and the getters read it. BeginFrame has to run
 * before a frame's events are fed, because it clears the down and up flags, the wheel turn and the
 * touches that ended. A press and release inside one frame is spread over two, so polling code
 * sees both the start and the end.
 */
#include "engine/input/Input.h"

#include <cmath>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct TouchState {
    Touch touch;
    // Movement is measured from here, so several moves in one frame add up to one delta.
    Vector2 frameStartPosition;  // where the touch was when the frame began
    bool beganThisFrame = true;
    std::optional<TouchPhase> pendingEnd;  // an end that arrived in the Began frame
    Vector2 pendingEndPosition;
};

struct ButtonState {
    bool held = false;
    bool down = false;       // went down this frame
    bool up = false;         // went up this frame
    bool pendingUp = false;  // went up in the frame it went down; reported next frame
};

struct InputState {
    std::vector<TouchState> touches;
    std::array<ButtonState, Input::MOUSE_BUTTON_COUNT> mouse{};
    std::array<ButtonState, static_cast<std::size_t>(Key::Count)> keys{};
    Vector2 mousePosition;
    Vector2 mouseScroll;  // this frame's wheel turn, notches
    Vector2 screenSize;
};

// Built on first use, so a call during static initialisation also finds it ready.
InputState& State() {
    static InputState state;
    return state;
}

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Skips touches that have ended but are still listed for this frame. A finger that returns in the
// same frame therefore gets a new entry beside the old one.
TouchState* FindLive(int fingerId) {
    for (auto& t : State().touches)
        if (t.touch.fingerId == fingerId && !IsOver(t.touch.phase)) return &t;
    return nullptr;
}

// Turns raw events into held, down and up. Down then up in one frame leaves held and down set with
// pendingUp; Advance then clears held and sets up for the next frame.
void Press(ButtonState& b, bool down) {
    if (down) {
        if (b.pendingUp) {
            // Down, up and down again inside one frame: the button simply stays held.
            b.pendingUp = false;
            return;
        }
        // Repeated down events for a held button do not set down again.
        if (b.held) return;
        b.held = true;
        b.down = true;
    } else {
        if (!b.held || b.pendingUp) return;
        if (b.down) {
            b.pendingUp = true;
        } else {
            // The button was held from an earlier frame, so the release shows at once. A new press
            // in the same frame then leaves both up and down set.
            b.held = false;
            b.up = true;
        }
    }
}

void Advance(ButtonState& b) {
    b.down = false;
    b.up = false;
    if (b.pendingUp) {
        b.pendingUp = false;
        b.held = false;
        b.up = true;
    }
}

// Null for Key::None and for values outside the array; callers treat that as a key that is not
// pressed.
ButtonState* KeyState(Key key) {
    auto index = static_cast<std::size_t>(key);
    if (key == Key::None || index >= State().keys.size()) return nullptr;
    return &State().keys[index];
}

}  // namespace

// Includes touches that ended this frame, which stay listed until the next BeginFrame.
int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}

// An index is good for the current frame at most, since BeginFrame removes entries and shifts the
// rest; fingerId is what follows a touch across frames.
Touch Input::GetTouch(int index) {
    auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input: touch index " + std::to_string(index) + " out of range (" +
                   std::to_string(touches.size()) + " touches)");
        return {};
    }
    return touches[static_cast<std::size_t>(index)].touch;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < MOUSE_BUTTON_COUNT && State().mouse[static_cast<std::size_t>(button)].held;
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < MOUSE_BUTTON_COUNT && State().mouse[static_cast<std::size_t>(button)].down;
}

bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < MOUSE_BUTTON_COUNT && State().mouse[static_cast<std::size_t>(button)].up;
}

Vector2 Input::MousePosition() {
    return State().mousePosition;
}

Vector2 Input::MouseScrollDelta() {
    return State().mouseScroll;
}

void Input::FeedMouseScroll(Vector2 notches) {
    // A NaN or infinity would spoil the sum for the rest of the frame.
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y)) return;
    State().mouseScroll += notches;
}

bool Input::GetKey(Key key) {
    const ButtonState* b = KeyState(key);
    return b && b->held;
}

bool Input::GetKeyDown(Key key) {
    const ButtonState* b = KeyState(key);
    return b && b->down;
}

bool Input::GetKeyUp(Key key) {
    const ButtonState* b = KeyState(key);
    return b && b->up;
}

void Input::BeginFrame() {
    InputState& s = State();
    // Must come before the loop: a pending end becomes Ended or Canceled there and has to stay
    // listed for this whole frame.
    std::erase_if(s.touches, [](const TouchState& t) { return IsOver(t.touch.phase); });
    for (auto& t : s.touches) {
        t.beganThisFrame = false;
        t.frameStartPosition = t.touch.position;
        if (t.pendingEnd) {
            t.touch.phase = *t.pendingEnd;
            // The delta needs the old position, so it is taken before the overwrite. A touch that
            // began at (10, 10) and ended at (14, 10) in one frame now reports its end with delta
            // (4, 0).
            t.touch.deltaPosition = t.pendingEndPosition - t.touch.position;
            t.touch.position = t.pendingEndPosition;
            t.pendingEnd.reset();
        } else {
            t.touch.phase = TouchPhase::Stationary;
            t.touch.deltaPosition = {};
        }
    }
    for (auto& b : s.mouse) Advance(b);
    for (auto& b : s.keys) Advance(b);
    s.mouseScroll = {};
}

// Events for a finger with no live touch start one, whatever the phase, except that an end is
// ignored. The first position counts as the start, with no delta.
void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
    TouchState* live = FindLive(fingerId);
    if (!live) {
        if (IsOver(phase)) return;
        TouchState fresh;
        fresh.touch = Touch{fingerId, position, {}, TouchPhase::Began};
        fresh.frameStartPosition = position;
        State().touches.push_back(fresh);
        return;
    }
    if (live->pendingEnd) return;  // already ended; nothing may follow the end
    switch (phase) {
        // BeginFrame has already set Stationary, and a move seen earlier in this frame must not be
        // undone.
        case TouchPhase::Stationary:
            return;
        case TouchPhase::Began:
        case TouchPhase::Moved:
            live->touch.position = position;
            // In its first frame a touch keeps the Began phase and a zero delta; just the position
            // follows.
            if (!live->beganThisFrame) {
                live->touch.phase = TouchPhase::Moved;
                // With a frame start of (0, 0), moves to (3, 0) and (5, 0) give delta (5, 0), not
                // the last step of (2, 0).
                live->touch.deltaPosition = position - live->frameStartPosition;
            }
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (live->beganThisFrame) {
                // Ending now would overwrite Began before anyone polled it, so the end waits for
                // BeginFrame.
                live->pendingEnd = phase;
                live->pendingEndPosition = position;
            } else {
                live->touch.phase = phase;
                live->touch.position = position;
                live->touch.deltaPosition = position - live->frameStartPosition;
            }
            return;
    }
}

void Input::FeedMouseButton(bool down, Vector2 position, int button) {
    // The position is taken even when the button number is out of range.
    State().mousePosition = position;
    if (button < 0 || button >= MOUSE_BUTTON_COUNT) return;
    Press(State().mouse[static_cast<std::size_t>(button)], down);
}

void Input::FeedMouseMove(Vector2 position) {
    State().mousePosition = position;
}

void Input::FeedKey(Key key, bool down) {
    if (ButtonState* b = KeyState(key)) Press(*b, down);
}

// Uses the normal event paths, so whatever began this frame still shows its start now and its end
// in the next one.
void Input::ReleaseAll() {
    InputState& s = State();
    for (auto& t : s.touches)
        if (!IsOver(t.touch.phase)) FeedTouch(t.touch.fingerId, TouchPhase::Canceled, t.touch.position);
    for (auto& b : s.mouse) Press(b, false);
    for (auto& b : s.keys) Press(b, false);
}

void Input::SetScreenSize(Vector2 pixels) {
    State().screenSize = pixels;
}

Vector2 Input::ScreenSize() {
    return State().screenSize;
}

// Drops held buttons and touches without reporting a release; the screen size is kept.
void Input::Reset() {
    InputState& s = State();
    Vector2 screen = s.screenSize;
    s = InputState{};
    s.screenSize = screen;
}

}  // namespace engine
