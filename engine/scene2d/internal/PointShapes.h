#pragma once
// The shapes of one collider for point queries without a physics library: convex pieces and
// circles relative to an origin (the object's world position), tested as Box2D's TestPoint tests
// them, in the same float steps (a point on an edge is inside), so both builds hit the same
// points. The web build's point query uses it in place of Box2D; it takes what ShapeBuilder hands
// Box2D, after the same clean-up.
#include <span>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::detail {

class PointShapes {
public:
    void Clear();
    void SetOrigin(Vector2 origin) { _origin = origin; }
    // An anticlockwise convex outline of three or more corners, relative to the origin.
    void AddConvex(std::span<const Vector2> hull);
    // Relative to the origin; the radius is above 0.
    void AddCircle(Vector2 center, float radius);

    bool Contains(Vector2 point) const { return ContainsAt(_origin, point); }
    // As if the origin were `origin`.
    bool ContainsAt(Vector2 origin, Vector2 point) const;
    int PieceCount() const { return static_cast<int>(_convex.size() + _circles.size()); }

private:
    struct Circle {
        Vector2 center;
        float radius = 0;
    };
    struct Convex {
        std::vector<Vector2> corners;
        std::vector<Vector2> normals;  // outward, unit length, one per edge from each corner
    };
    void Grow(Vector2 low, Vector2 high);

    Vector2 _origin;
    std::vector<Convex> _convex;
    std::vector<Circle> _circles;
    // Bounds of every piece relative to the origin; low > high while empty.
    Vector2 _low{1, 1};
    Vector2 _high{-1, -1};
};

}  // namespace engine::detail
