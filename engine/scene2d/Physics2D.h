#pragma once
// Point queries against the 2D colliders of the current world. Main thread only.
//
// A query sees every collider as placed at the moment of the call. It brings up to date the
// colliders whose values changed since the last query, and of those whose placement changed (of
// their object or an ancestor) only the ones whose changed subtree may reach the point; then it
// tests only the colliders whose boxes hold the point. Its cost grows with the colliders near the
// point and with changed values, not with all colliders nor with moves elsewhere (figures in
// bench/Scene2dBench.cpp).
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    // Every enabled collider of an active object whose shape holds `point` (edges included),
    // each once, in the order they were enabled (a scene's in the order of its file). Callers
    // that need a front-most one sort by their own rule. The pointers stay valid until those
    // colliders are destroyed (at the end of a frame at the earliest).
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // The same into `results` (cleared first), for callers that keep the vector.
    static void OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results);
    // One collider holding the point, or null.
    static Collider2D* OverlapPoint(Vector2 point);

    // Enabled colliders of active objects, of every world.
    static int ColliderCount();
    // Colliders with a box in the broad phase, and Box2D shapes built for them; a collider out
    // of the queries has neither.
    static int BodyCount();
    static int FixtureCount();
};

}  // namespace engine
