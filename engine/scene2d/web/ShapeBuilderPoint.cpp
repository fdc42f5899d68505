// The web build's ShapeBuilder: the same clean-up as the Box2D one, into the collider's
// PointShapes (BuiltShapes), so both builds hit the same points.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene2d/internal/PolygonTools.h"
#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine::detail {
namespace {

// As the Box2D build: corners closer than this weld (0.6 of Box2D's linear slop, 0.005).
constexpr double WELD = 0.6 * 0.005;
constexpr double MIN_THICKNESS_RATIO = 1e-5;
constexpr double MIN_AREA = 1e-6;
constexpr float MAX_COORDINATE = 1e7f;

bool SolidEnough(std::span<const Vector2> hull) {
    if (hull.size() < 3) return false;
    double area = std::abs(SignedArea2(hull)) / 2;
    double size = 0;
    for (Vector2 p : hull)
        for (Vector2 q : hull) size = std::max(size, static_cast<double>(Vector2::Distance(p, q)));
    return area >= MIN_AREA && area / size >= MIN_THICKNESS_RATIO * size;
}

bool Usable(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= MAX_COORDINATE &&
           std::abs(p.y) <= MAX_COORDINATE;
}

}  // namespace

ShapeBuilder::ShapeBuilder(BuiltShapes& out, bool usable) : _out(out), _usable(usable) {}

bool ShapeBuilder::AddConvex(std::span<const Vector2> corners) {
    if (!_usable) return false;
    std::vector<Vector2> local;
    local.reserve(corners.size());
    for (Vector2 q : corners) {
        if (!Usable(q)) return false;
        bool welded = std::any_of(local.begin(), local.end(), [&](Vector2 k) {
            double dx = static_cast<double>(k.x) - q.x, dy = static_cast<double>(k.y) - q.y;
            return dx * dx + dy * dy < WELD * WELD;
        });
        if (!welded) local.push_back(q);
    }
    std::vector<Vector2> hull = ConvexHull(local);
    if (!SolidEnough(hull)) return false;
    return AddPiece(hull);
}

bool ShapeBuilder::AddPiece(std::span<const Vector2> localHull) {
    _out.shapes.AddConvex(localHull);
    return true;
}

bool ShapeBuilder::AddCircle(Vector2 center, float radius) {
    if (!_usable || !Usable(center) || !std::isfinite(radius) || !(radius > 0) || radius > MAX_COORDINATE)
        return false;
    _out.shapes.AddCircle(center, radius);
    return true;
}

}  // namespace engine::detail
