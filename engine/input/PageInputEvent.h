#pragma once
// One input event of a web page, as the web build's PageInput queues it between frames, and the
// rule for how many of the queued events one frame takes.
#include <cstddef>
#include <span>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

struct PageInputEvent {
    enum class Kind { MouseButton, MouseMove, Touch, Key, Focus } kind = Kind::MouseMove;
    Vector2 position;  // CSS pixels of the page's viewport (clientX, clientY)
    bool down = false;  // button or key pressed; for Focus, focused
    int button = 0;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Key key = Key::None;
};

// How many of `queued` (oldest first) the next frame feeds: all of them, except that a release
// of a button or finger pressed earlier in the same run waits, with all that follows it, for the
// frame after. Otherwise a quick click would be pressed and released within one frame, which the
// interface never sees held.
std::size_t PageEventsForOneFrame(std::span<const PageInputEvent> queued);

}  // namespace engine
