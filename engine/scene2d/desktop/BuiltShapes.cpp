/*
 * Tests a point against a collider's polygons, then its circles, stopping at the first hit.
 */
#include "BuiltShapes.h"

namespace engine::detail {

bool BuiltShapes::Holds(Vector2 position, Vector2 point) const {
    b2Transform xf;
    // Angle 0, because rotation is already built into the shapes.
    xf.Set({position.x, position.y}, 0);
    const b2Vec2 p{point.x, point.y};
    for (const b2PolygonShape& shape : polygons)
        if (shape.TestPoint(xf, p)) return true;
    for (const b2CircleShape& shape : circles)
        if (shape.TestPoint(xf, p)) return true;
    return false;
}

}  // namespace engine::detail
