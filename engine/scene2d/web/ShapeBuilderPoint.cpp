// The web build's ShapeBuilder: the same clean-up as the Box2D one, into the collider's
// PointShapes (BuiltShapes), so both builds hit the same points.
#include <vector>

#include "engine/scene2d/internal/ShapeBuilder.h"
#include "engine/scene2d/internal/ShapeCleanup.h"

namespace engine::detail {
namespace {

// As the Box2D build: corners closer than this weld (0.6 of Box2D's linear slop, 0.005).
constexpr double WELD = 0.6 * 0.005;

}  // namespace

ShapeBuilder::ShapeBuilder(BuiltShapes& out, bool usable) : _out(out), _usable(usable) {}

bool ShapeBuilder::AddConvex(std::span<const Vector2> corners) {
    if (!_usable) return false;
    std::vector<Vector2> hull = WeldedHull(corners, WELD);
    if (hull.empty()) return false;
    return AddPiece(hull);
}

bool ShapeBuilder::AddPiece(std::span<const Vector2> localHull) {
    _out.shapes.AddConvex(localHull);
    return true;
}

bool ShapeBuilder::AddCircle(Vector2 center, float radius) {
    if (!_usable || !UsableCircle(center, radius)) return false;
    _out.shapes.AddCircle(center, radius);
    return true;
}

}  // namespace engine::detail
