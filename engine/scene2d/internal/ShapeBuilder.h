#pragma once
// Turns world-space outlines into Box2D shapes of one collider, refusing what Box2D cannot take: its polygon code asserts (and the packaged library keeps its asserts) on outlines
// whose corners weld into fewer than three, so every piece is checked here first. A refused
// piece simply hits nothing; a collider scaled to zero is normal during animations.
#ifndef __EMSCRIPTEN__
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#endif

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"
#ifdef __EMSCRIPTEN__
#include "engine/scene2d/internal/PointShapes.h"
#endif

namespace engine::detail {

#ifdef __EMSCRIPTEN__
// The web build has no Box2D: the same shapes in PointShapes, which tests points as Box2D does
// (engine/scene2d/web).
struct BuiltShapes {
    PointShapes shapes;

    std::size_t Count() const { return static_cast<std::size_t>(shapes.PieceCount()); }
    void Clear() { shapes.Clear(); }
    bool Holds(Vector2 position, Vector2 point) const { return shapes.ContainsAt(position, point); }
};
#else

// The shapes of one collider, relative to the world position they were built around.
struct BuiltShapes {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;

    std::size_t Count() const { return polygons.size() + circles.size(); }
    void Clear() {
        polygons.clear();
        circles.clear();
    }
    // Whether `point` lies in a shape (edges included) placed at `position`.
    bool Holds(Vector2 position, Vector2 point) const;
};
#endif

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
