#pragma once
// The shapes of one collider on the desktop build: Box2D's, relative to the world position they
// were built around. Found through the backend's include folder by ShapeBuilder.h.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cstddef>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::detail {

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

}  // namespace engine::detail
