#pragma once
// The shapes of one collider on the web build, which has no Box2D: PointShapes, which tests
// points as Box2D does. Found through the backend's include folder by ShapeBuilder.h.
#include <cstddef>

#include "engine/math/Vector2.h"
#include "engine/scene2d/internal/PointShapes.h"

namespace engine::detail {

struct BuiltShapes {
    PointShapes shapes;

    std::size_t Count() const { return static_cast<std::size_t>(shapes.PieceCount()); }
    void Clear() { shapes.Clear(); }
    bool Holds(Vector2 position, Vector2 point) const { return shapes.ContainsAt(position, point); }
};

}  // namespace engine::detail
