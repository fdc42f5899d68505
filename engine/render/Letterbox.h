#pragma once
// Where a frame of one size is shown inside an output of another without distorting it: the
// largest centred rect of the frame's aspect, on whole pixels, with bars along the other sides.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Letterbox {
public:
    // The rect inside an `outputW` × `outputH` output (origin top-left); the whole output when a
    // size is not positive and finite.
    static Rect Fit(float frameW, float frameH, float outputW, float outputH);
    // A point of the output (top-left origin) in frame pixels (top-left origin); points on the
    // bars land outside the frame.
    static Vector2 ToFrame(Vector2 outputPoint, float frameW, float frameH, float outputW, float outputH);
};

}  // namespace engine
