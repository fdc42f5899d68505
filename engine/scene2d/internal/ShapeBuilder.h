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
    // Shapes are stored relative to the body's position, which keeps them precise far from the
    // world origin.
    explicit ShapeBuilder(b2Body* body);

    // A convex outline in world units, any winding, any number of corners; false when nothing
    // was added (not finite, too small or too thin).
    bool AddConvex(std::span<const Vector2> worldCorners);
    // False when the radius is not above 0 or a value is not finite.
    bool AddCircle(Vector2 worldCenter, float radius);
    int FixtureCount() const { return _count; }

private:
    bool AddPiece(std::span<const Vector2> localHull);

    b2Body* _body;
    Vector2 _origin;
    int _count = 0;
};

}  // namespace engine::detail
