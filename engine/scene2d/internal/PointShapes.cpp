#include "engine/scene2d/internal/PointShapes.h"

#include <algorithm>

namespace engine::detail {

void PointShapes::Clear() {
    _convex.clear();
    _circles.clear();
    _low = {1, 1};
    _high = {-1, -1};
}

void PointShapes::Grow(Vector2 low, Vector2 high) {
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
    Vector2 low = hull[0], high = hull[0];
    for (Vector2 p : hull) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    _convex.emplace_back(hull.begin(), hull.end());
    Grow(low, high);
}

void PointShapes::AddCircle(Vector2 center, float radius) {
    if (!(radius > 0)) return;
    _circles.push_back({center, radius});
    Grow({center.x - radius, center.y - radius}, {center.x + radius, center.y + radius});
}

bool PointShapes::Contains(Vector2 point) const {
    if (_low.x > _high.x) return false;
    const double px = static_cast<double>(point.x) - _origin.x, py = static_cast<double>(point.y) - _origin.y;
    if (px < _low.x || py < _low.y || px > _high.x || py > _high.y) return false;
    for (const Circle& c : _circles) {
        double dx = px - c.center.x, dy = py - c.center.y;
        if (dx * dx + dy * dy <= static_cast<double>(c.radius) * c.radius) return true;
    }
    for (const std::vector<Vector2>& hull : _convex) {
        bool inside = true;
        for (std::size_t i = 0; i < hull.size() && inside; ++i) {
            Vector2 a = hull[i], b = hull[(i + 1) % hull.size()];
            // Anticlockwise: the inside lies to the left of every edge.
            double cross = (static_cast<double>(b.x) - a.x) * (py - a.y) - (static_cast<double>(b.y) - a.y) * (px - a.x);
            inside = cross >= 0;
        }
        if (inside) return true;
    }
    return false;
}

}  // namespace engine::detail
