#include "engine/scene2d/internal/ShapeCleanup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene2d/internal/PolygonTools.h"

namespace engine::detail {
namespace {

// Outlines thinner than this fraction of their size may look straight to Box2D's float hull.
constexpr double MIN_THICKNESS_RATIO = 1e-5;
// Box2D asserts on (near) zero areas.
constexpr double MIN_AREA = 1e-6;
// Far beyond any scene; keeps Box2D's bounding boxes finite.
constexpr float MAX_COORDINATE = 1e7f;

}  // namespace

bool UsablePoint(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= MAX_COORDINATE &&
           std::abs(p.y) <= MAX_COORDINATE;
}

bool UsableCircle(Vector2 center, float radius) {
    return UsablePoint(center) && std::isfinite(radius) && radius > 0 && radius <= MAX_COORDINATE;
}

bool SolidEnough(std::span<const Vector2> hull) {
    if (hull.size() < 3) return false;
    double area = std::abs(SignedArea2(hull)) / 2;
    double size = 0;
    for (Vector2 p : hull)
        for (Vector2 q : hull) size = std::max(size, static_cast<double>(Vector2::Distance(p, q)));
    return area >= MIN_AREA && area / size >= MIN_THICKNESS_RATIO * size;
}

std::vector<Vector2> WeldedHull(std::span<const Vector2> corners, double weld) {
    std::vector<Vector2> local;
    local.reserve(corners.size());
    for (Vector2 q : corners) {
        if (!UsablePoint(q)) return {};
        bool welded = std::any_of(local.begin(), local.end(), [&](Vector2 k) {
            double dx = static_cast<double>(k.x) - q.x, dy = static_cast<double>(k.y) - q.y;
            return dx * dx + dy * dy < weld * weld;
        });
        if (!welded) local.push_back(q);
    }
    std::vector<Vector2> hull = ConvexHull(local);
    if (!SolidEnough(hull)) return {};
    return hull;
}

}  // namespace engine::detail
