#pragma once
// Turns world-space outlines into Box2D fixtures on one collider's body, refusing what Box2D
// cannot take: its polygon code asserts (and the packaged library keeps its asserts) on outlines
// whose corners weld into fewer than three, so every piece is checked here first. A refused
// piece simply hits nothing; a collider scaled to zero is normal during animations.
#include <span>

#include "engine/math/Vector2.h"

class b2Body;

namespace engine::detail {

class ShapeBuilder {
public:
    // Shapes are given in world units relative to the body's position (the object's world
    // position), which keeps small shapes precise far from the world origin. A builder that is
    // not `usable` (the placement is not finite) adds nothing.
    ShapeBuilder(b2Body* body, bool usable);

    // A convex outline, any winding, any number of corners; false when nothing was added (not
    // finite, too small or too thin).
    bool AddConvex(std::span<const Vector2> corners);
    // False when the radius is not above 0 or a value is not finite.
    bool AddCircle(Vector2 center, float radius);
    int FixtureCount() const { return _count; }

private:
    bool AddPiece(std::span<const Vector2> localHull);

    b2Body* _body;
    bool _usable;
    int _count = 0;
};

}  // namespace engine::detail
