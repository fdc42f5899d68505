#include "engine/scene2d/internal/ShapeBuilder.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene2d/internal/ShapeCleanup.h"

namespace engine::detail {
namespace {

// Box2D welds corners closer than half its linear slop; a little more here, so that corners we
// keep are certainly kept by its own (float) test as well.
constexpr double WELD = 0.6 * b2_linearSlop;

}  // namespace

ShapeBuilder::ShapeBuilder(BuiltShapes& out, bool usable) : _out(out), _usable(usable) {}

bool ShapeBuilder::AddConvex(std::span<const Vector2> corners) {
    if (!_usable) return false;
    std::vector<Vector2> hull = WeldedHull(corners, WELD);
    if (hull.empty()) return false;
    if (hull.size() <= b2_maxPolygonVertices) return AddPiece(hull);
    // A fan of convex pieces that share edges, each within Box2D's corner limit.
    bool any = false;
    constexpr std::size_t STEP = b2_maxPolygonVertices - 2;
    for (std::size_t i = 1; i + 1 < hull.size(); i += STEP) {
        std::vector<Vector2> piece{hull[0]};
        for (std::size_t k = i; k <= std::min(i + STEP, hull.size() - 1); ++k) piece.push_back(hull[k]);
        if (SolidEnough(piece)) any |= AddPiece(piece);
    }
    return any;
}

bool ShapeBuilder::AddPiece(std::span<const Vector2> localHull) {
    b2Vec2 corners[b2_maxPolygonVertices];
    int n = 0;
    for (Vector2 p : localHull) corners[n++] = {p.x, p.y};
    _out.polygons.emplace_back().Set(corners, n);
    return true;
}

bool ShapeBuilder::AddCircle(Vector2 center, float radius) {
    if (!_usable || !UsableCircle(center, radius)) return false;
    b2CircleShape& shape = _out.circles.emplace_back();
    shape.m_p.Set(center.x, center.y);
    shape.m_radius = radius;
    return true;
}

}  // namespace engine::detail
