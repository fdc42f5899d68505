#pragma once
// One press of the pointer as the event system tracks it, handed to every pointer handler.
// Positions are screen pixels, origin bottom-left, y up.
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;                    // -1 the mouse, otherwise the finger id
    Vector2 position;                     // where the pointer is now
    Vector2 delta;                        // moved since the previous event of this press
    Vector2 pressPosition;                // where the press began
    Handle<SceneObject> rawPointerPress;  // the topmost control hit at the press
    Handle<SceneObject> pointerPress;     // receives up and click: the down (or click) handler above the hit
    Handle<SceneObject> pointerDrag;      // receives the drags: the drag handler above the hit
    Handle<SceneObject> pointerCurrentRaycast;  // the topmost control hit at the latest raycast
    bool eligibleForClick = false;              // cleared once the press turns into a drag
    bool dragging = false;
    bool useDragThreshold = true;  // a drag handler may clear it to drag from the first move
    Vector2 scrollDelta;           // a scroll event's wheel turn, notches (y > 0 up)
};

}  // namespace engine
