/*
 * Gives a rectangle collider its geometry. Corners turns size and offset into four transformed
 * points; BuildShapes hands them on as one convex outline and Bounds takes the upright box round
 * them, so shape and bounds agree. A value that is not finite stops both.
 */
#include "engine/scene2d/BoxCollider2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::Reflect(ClassBuilder<BoxCollider2D>& b) {
    b.WatchedField("size", &BoxCollider2D::_size, &BoxCollider2D::Touched);
}

void BoxCollider2D::SetSize(Vector2 size) {
    _size = size;
    ValuesChanged();
}

bool BoxCollider2D::Corners(const detail::Affine2& world, Vector2 (&corners)[4]) const {
    const Vector2 offset = Offset();
    if (!std::isfinite(_size.x) || !std::isfinite(_size.y) || !std::isfinite(offset.x) || !std::isfinite(offset.y))
        return false;
    // The corners go round the rectangle in order. Size (4, 2) with offset (1, 0) spans (-1, -1)
    // to (3, 1) before the transform.
    Vector2 h = _size / 2;
    corners[0] = world.ApplyLinear(offset + Vector2(-h.x, -h.y));
    corners[1] = world.ApplyLinear(offset + Vector2(h.x, -h.y));
    corners[2] = world.ApplyLinear(offset + Vector2(h.x, h.y));
    corners[3] = world.ApplyLinear(offset + Vector2(-h.x, h.y));
    return true;
}

std::string BoxCollider2D::BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) {
    Vector2 corners[4];
    if (!Corners(world, corners)) {
        const Vector2 offset = Offset();
        return fmt::format("size ({}, {}) or offset ({}, {}) is not finite; it hits nothing", _size.x, _size.y,
                           offset.x, offset.y);
    }
    out.AddConvex(corners);
    return {};
}

bool BoxCollider2D::Bounds(const detail::Affine2& world, Vector2& lower, Vector2& upper) const {
    Vector2 corners[4];
    if (!Corners(world, corners)) return false;
    // Starting from a real corner, not from zero, keeps the origin out of the bounds of a box that
    // lies away from it.
    lower = upper = corners[0];
    for (Vector2 p : corners) {
        lower = {std::min(lower.x, p.x), std::min(lower.y, p.y)};
        upper = {std::max(upper.x, p.x), std::max(upper.y, p.y)};
    }
    return true;
}

}  // namespace engine
