/*
 * Gives the physics scene a circle made from the local radius and offset. BuildShapes adds the
 * shape or names the bad value, while Round and Bounds answer for the same map without building
 * anything. All three go through WorldRadius, so box and shape agree on the size.
 */
#include "engine/scene2d/CircleCollider2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::Reflect(ClassBuilder<CircleCollider2D>& b) {
    b.WatchedField("radius", &CircleCollider2D::_radius, &CircleCollider2D::Touched);
}

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius;
    ValuesChanged();
}

float CircleCollider2D::WorldRadius(const detail::Affine2& world) const {
    // The larger axis wins: radius 0.5 under axis scales 2 and 3 gives 1.5.
    Vector2 axes = world.AxisScale();
    return _radius * std::max(axes.x, axes.y);
}

std::string CircleCollider2D::BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) {
    const Vector2 offset = Offset();
    // Must come before the sign test, since a NaN radius is not below 0 and would pass it.
    if (!std::isfinite(_radius) || !std::isfinite(offset.x) || !std::isfinite(offset.y))
        return fmt::format("radius {} or offset ({}, {}) is not finite; it hits nothing", _radius, offset.x,
                           offset.y);
    if (_radius < 0) return fmt::format("radius {} is negative; it hits nothing", _radius);
    out.AddCircle(world.ApplyLinear(offset), WorldRadius(world));
    return {};
}

bool CircleCollider2D::Round(const detail::Affine2& world, Vector2& centre, float& radius) const {
    const Vector2 offset = Offset();
    // Refuses the same values as BuildShapes, so no box is given for a circle that was never
    // added.
    if (!std::isfinite(_radius) || !std::isfinite(offset.x) || !std::isfinite(offset.y) || _radius < 0)
        return false;
    centre = world.ApplyLinear(offset);
    radius = WorldRadius(world);
    return true;
}

bool CircleCollider2D::Bounds(const detail::Affine2& world, Vector2& lower, Vector2& upper) const {
    Vector2 center;
    float r = 0;
    if (!Round(world, center, r)) return false;
    lower = {center.x - r, center.y - r};
    upper = {center.x + r, center.y + r};
    return true;
}

}  // namespace engine
