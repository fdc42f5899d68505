#pragma once
// Turns world-space outlines into Box2D shapes of one collider, refusing what Box2D cannot take: its polygon code asserts (and the packaged library keeps its asserts) on outlines
// whose corners weld into fewer than three, so every piece is checked here first. A refused
// piece simply hits nothing; a collider scaled to zero is normal during animations.
#include <cstddef>
#include <span>

// BuiltShapes, the shapes of one collider: Box2D's on the desktop, PointShapes on the web build.
#include "BuiltShapes.h"
#include "engine/math/Vector2.h"

namespace engine::detail {

class ShapeBuilder {
public:
    // Shapes are given in world units relative to the body's position (the object's world
    // position), which keeps small shapes precise far from the world origin. A builder that is
    // not `usable` (the placement is not finite) adds nothing.
    ShapeBuilder(BuiltShapes& out, bool usable);

    // A convex outline, any winding, any number of corners; false when nothing was added (not
    // finite, too small or too thin).
    bool AddConvex(std::span<const Vector2> corners);
    // False when the radius is not above 0 or a value is not finite.
    bool AddCircle(Vector2 center, float radius);

private:
    bool AddPiece(std::span<const Vector2> localHull);

    BuiltShapes& _out;
    bool _usable;
};

}  // namespace engine::detail
