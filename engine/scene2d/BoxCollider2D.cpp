#include "engine/scene2d/BoxCollider2D.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::Reflect(ClassBuilder<BoxCollider2D>& b) {
    b.Field("size", &BoxCollider2D::size);
}

std::string BoxCollider2D::BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) {
    _builtSize = size;
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(offset.x) ||
        !std::isfinite(offset.y))
        return fmt::format("size ({}, {}) or offset ({}, {}) is not finite; it hits nothing", size.x, size.y,
                           offset.x, offset.y);
    Vector2 h = size / 2;
    Vector2 corners[4] = {
        world.ApplyLinear(offset + Vector2(-h.x, -h.y)), world.ApplyLinear(offset + Vector2(h.x, -h.y)),
        world.ApplyLinear(offset + Vector2(h.x, h.y)), world.ApplyLinear(offset + Vector2(-h.x, h.y))};
    out.AddConvex(corners);
    return {};
}

}  // namespace engine
