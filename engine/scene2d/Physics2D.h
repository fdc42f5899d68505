#pragma once
// Point queries against the 2D colliders of the current world. Main thread only.
//
// A query sees every collider as placed at the moment of the call: it first checks every enabled
// collider against what its Box2D body was made from, moves the bodies of moved colliders and
// rebuilds the shapes of turned, rescaled or edited ones. Its cost therefore grows with the
// number of enabled colliders (figures in bench/Scene2dBench.cpp).
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    // Every enabled collider of an active object whose shape holds `point` (edges included),
    // each once, in no particular order: Box2D's tree order, the same for the same scene built
    // the same way. Callers that need a front-most one sort by their own rule. The pointers stay
    // valid until those colliders are destroyed (at the end of a frame at the earliest).
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // The same into `results` (cleared first), for callers that keep the vector.
    static void OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results);
    // One collider holding the point, or null.
    static Collider2D* OverlapPoint(Vector2 point);

    // Enabled colliders of active objects, of every world.
    static int ColliderCount();
    // Box2D bodies and fixtures alive; a collider out of the queries has none.
    static int BodyCount();
    static int FixtureCount();
};

}  // namespace engine
