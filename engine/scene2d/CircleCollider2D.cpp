#include "engine/scene2d/CircleCollider2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::Reflect(ClassBuilder<CircleCollider2D>& b) {
    b.Field("radius", &CircleCollider2D::radius);
}

std::string CircleCollider2D::BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) {
    _builtRadius = radius;
    if (!std::isfinite(radius) || !std::isfinite(offset.x) || !std::isfinite(offset.y))
        return fmt::format("radius {} or offset ({}, {}) is not finite; it hits nothing", radius, offset.x,
                           offset.y);
    if (radius < 0) return fmt::format("radius {} is negative; it hits nothing", radius);
    Vector2 axes = world.AxisScale();
    out.AddCircle(world.ApplyLinear(offset), radius * std::max(axes.x, axes.y));
    return {};
}

}  // namespace engine
