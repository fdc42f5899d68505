#include "engine/scene2d/PolygonCollider2D.h"

#include <cmath>

#include "engine/scene2d/internal/PolygonTools.h"
#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine {

void PolygonCollider2D::Reflect(ClassBuilder<PolygonCollider2D>& b) {
    b.Field("points", &PolygonCollider2D::points, CanBeZero | CanBeNegative);
}

std::string PolygonCollider2D::BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) {
    // A move alone keeps the pieces; only new corners split the outline again.
    if (!_piecesMade || points != _builtPoints || !(offset == _piecesOffset)) {
        _builtPoints = points;
        _piecesOffset = offset;
        _piecesProblem = MakePieces();
        _piecesMade = true;
    }
    std::vector<Vector2> corners;
    for (const auto& piece : _pieces) {
        corners.clear();
        for (Vector2 p : piece) corners.push_back(world.ApplyLinear(p));
        out.AddConvex(corners);
    }
    return _piecesProblem;
}

std::string PolygonCollider2D::MakePieces() {
    _pieces.clear();
    std::vector<Vector2> outline;
    for (Vector2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(offset.x) ||
            !std::isfinite(offset.y))
            return "a corner or the offset is not finite; it hits nothing";
        outline.push_back(p + offset);
    }
    outline = detail::CleanOutline(outline);
    if (outline.size() < 3) return "the outline needs at least 3 corners off one line; it hits nothing";
    if (detail::IsConvex(outline)) {
        _pieces.push_back(std::move(outline));
        return {};
    }
    std::vector<detail::Triangle> triangles;
    if (detail::IsSimple(outline) && detail::Triangulate(outline, triangles)) {
        for (const auto& t : triangles) _pieces.emplace_back(t.begin(), t.end());
        return {};
    }
    _pieces.push_back(detail::ConvexHull(outline));
    return "the outline crosses itself; its convex hull is used instead";
}

}  // namespace engine
