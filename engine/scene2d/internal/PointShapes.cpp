/*
 * Collects convex pieces and circles and tells whether a point lies in one of them. Each piece
 * that is kept also widens a shared bounding box, which lets a query refuse distant points before
 * the exact tests.
 */
#include "engine/scene2d/internal/PointShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

void PointShapes::Clear() {
    _convex.clear();
    _circles.clear();
    _low = {1, 1};
    _high = {-1, -1};
}

void PointShapes::Grow(Vector2 low, Vector2 high) {
    // The empty marker is replaced, not widened: a first piece from x = 5 to 6 would otherwise
    // keep a low of 1.
    if (_low.x > _high.x) {
        _low = low;
        _high = high;
        return;
    }
    _low = {std::min(_low.x, low.x), std::min(_low.y, low.y)};
    _high = {std::max(_high.x, high.x), std::max(_high.y, high.y)};
}

void PointShapes::AddConvex(std::span<const Vector2> hull) {
    if (hull.size() < 3) return;
    Convex piece;
    piece.corners.assign(hull.begin(), hull.end());
    Vector2 low = hull[0], high = hull[0];
    for (std::size_t i = 0; i < hull.size(); ++i) {
        Vector2 p = hull[i], q = hull[(i + 1) % hull.size()];
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        // As b2PolygonShape::Set: the edge crossed with 1, normalised in float.
        float nx = q.y - p.y, ny = -(q.x - p.x);
        float length = std::sqrt(nx * nx + ny * ny);
        // An edge too short to normalise refuses the whole outline. The piece is still local here,
        // so neither the list nor the bounds have changed.
        if (length < std::numeric_limits<float>::epsilon()) return;
        piece.normals.push_back({nx / length, ny / length});
    }
    _convex.push_back(std::move(piece));
    Grow(low, high);
}

void PointShapes::AddCircle(Vector2 center, float radius) {
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0)) return;
    _circles.push_back({center, radius});
    Grow({center.x - radius, center.y - radius}, {center.x + radius, center.y + radius});
}

bool PointShapes::ContainsAt(Vector2 origin, Vector2 point) const {
    if (_low.x > _high.x) return false;
    // As b2Transform without rotation: the point relative to the body, in float.
    const float px = point.x - origin.x, py = point.y - origin.y;
    // A quick refusal only: the margin keeps points that the exact tests below may still take.
    const float margin = 1e-3f + 1e-5f * (std::fabs(px) + std::fabs(py));
    if (px < _low.x - margin || py < _low.y - margin || px > _high.x + margin || py > _high.y + margin) return false;
    for (const Circle& c : _circles) {
        // Circles are compared in world coordinates, which can round differently in float from
        // using px and py.
        float dx = point.x - (origin.x + c.center.x), dy = point.y - (origin.y + c.center.y);
        if (dx * dx + dy * dy <= c.radius * c.radius) return true;
    }
    for (const Convex& piece : _convex) {
        bool inside = true;
        for (std::size_t i = 0; i < piece.corners.size() && inside; ++i) {
            const Vector2 n = piece.normals[i], v = piece.corners[i];
            // The normal points outward, so a positive distance along it puts the point outside; 0
            // is on the edge.
            inside = n.x * (px - v.x) + n.y * (py - v.y) <= 0;
        }
        if (inside) return true;
    }
    return false;
}

}  // namespace engine::detail
