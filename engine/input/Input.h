#pragma once
// Class-wide input state, read by game code during a frame and written by feeders (SDL events in
// the app, ScriptedInput in tests and headless runs). Main thread only.
//
// Frame order: BeginFrame(), then the feeders, then the game reads. BeginFrame turns Began and
// Moved touches Stationary, removes touches that were Ended or Canceled during the last frame and
// clears the went-down / went-up flags of buttons and keys.
//
// Positions are pixels with the origin at the bottom-left of the screen. Feeders that receive
// top-left coordinates flip them with ScreenSize().
//
// No edge is lost: a touch that begins and ends, or a button or key that goes down and up, inside
// one frame is reported as Began / down in that frame and as Ended / up in the next.
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input {
public:
    static constexpr int MOUSE_BUTTON_COUNT = 3;  // 0 primary, 1 secondary, 2 middle

    static int TouchCount();
    // Touches in the order they began; an index out of range logs an error and gives a default Touch.
    static Touch GetTouch(int index);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    // The mouse wheel's turn in this frame, in notches: y > 0 away from the user (up), x > 0 to
    // the right. Several turns in one frame add up; BeginFrame clears it.
    static Vector2 MouseScrollDelta();

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static void BeginFrame();

    // A Moved or Stationary touch for an unknown finger begins it; an Ended or Canceled one for an
    // unknown finger is ignored; a second Began for a live finger counts as a move.
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void FeedMouseButton(bool down, Vector2 position, int button = 0);
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseScroll(Vector2 notches);
    static void FeedKey(Key key, bool down);
    // Lost focus: live touches are Canceled, held buttons and keys go up.
    static void ReleaseAll();

    // Screen size in device pixels; used by feeders to flip top-left coordinates.
    static void SetScreenSize(Vector2 pixels);
    static Vector2 ScreenSize();

    // Forgets every touch, button and key (the screen size stays). For tests and scene restarts.
    static void Reset();
};

}  // namespace engine
