#pragma once
// The checks a collider's pieces pass before they become shapes, so that both builds keep and
// refuse the same ones.
#include <span>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::detail {

// Finite and within reach of any scene (keeps Box2D's bounding boxes finite).
bool UsablePoint(Vector2 p);
// A usable centre and a radius above 0 that is no larger than a usable coordinate.
bool UsableCircle(Vector2 center, float radius);
// Area and thickness within what Box2D's float code handles without asserting.
bool SolidEnough(std::span<const Vector2> hull);
// The anticlockwise hull of the corners, with corners closer than `weld` to one kept before
// welded into it; empty when a corner is not usable or the hull is not solid enough.
std::vector<Vector2> WeldedHull(std::span<const Vector2> corners, double weld);

}  // namespace engine::detail
