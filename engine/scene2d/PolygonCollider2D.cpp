/*
 * Turns an outline of corners into convex pieces and hands them to the physics scene. The pieces
 * are kept in local units, so BuildShapes splits the outline again only when points or offset
 * differ from those last used, and otherwise just maps the pieces through the new placement.
 * Bounds works from the box around those same pieces.
 */
#include "engine/scene2d/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene2d/internal/PolygonTools.h"
#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine {

void PolygonCollider2D::Reflect(ClassBuilder<PolygonCollider2D>& b) {
    b.WatchedField("points", &PolygonCollider2D::_points, &PolygonCollider2D::Touched, CanBeZero | CanBeNegative);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    ValuesChanged();
}

std::string PolygonCollider2D::BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) {
    // A move alone keeps the pieces; only new corners split the outline again.
    if (!_piecesMade || _points != _builtPoints || !(Offset() == _piecesOffset)) {
        _builtPoints = _points;
        _piecesOffset = Offset();
        _piecesProblem = MakePieces();
        _piecesMade = true;
    }
    std::vector<Vector2> corners;
    for (const auto& piece : _pieces) {
        corners.clear();
        for (Vector2 p : piece) corners.push_back(world.ApplyLinear(p));
        out.AddConvex(corners);
    }
    // The kept problem is returned on every build, also when the pieces are reused; an empty
    // result would make Collider2D::Build forget it and log it again later.
    return _piecesProblem;
}

// Reads the pieces of the last BuildShapes, so after a change of points or offset that has to run
// first.
bool PolygonCollider2D::Bounds(const detail::Affine2& world, Vector2& lower, Vector2& upper) const {
    if (_pieces.empty()) return false;
    // All four corners are needed because a turn changes which ones are outermost. A local box
    // from (0, 0) to (2, 1) turned 90 degrees anticlockwise becomes (-1, 0) to (0, 2).
    const Vector2 corners[4] = {world.ApplyLinear(_piecesLower), world.ApplyLinear({_piecesUpper.x, _piecesLower.y}),
                                world.ApplyLinear(_piecesUpper), world.ApplyLinear({_piecesLower.x, _piecesUpper.y})};
    lower = upper = corners[0];
    for (Vector2 p : corners) {
        lower = {std::min(lower.x, p.x), std::min(lower.y, p.y)};
        upper = {std::max(upper.x, p.x), std::max(upper.y, p.y)};
    }
    return true;
}

std::string PolygonCollider2D::MakePieces() {
    std::string problem = SplitOutline();
    if (!_pieces.empty()) {
        _piecesLower = _piecesUpper = _pieces.front().front();
        for (const auto& piece : _pieces)
            for (Vector2 p : piece) {
                _piecesLower = {std::min(_piecesLower.x, p.x), std::min(_piecesLower.y, p.y)};
                _piecesUpper = {std::max(_piecesUpper.x, p.x), std::max(_piecesUpper.y, p.y)};
            }
    }
    return problem;
}

std::string PolygonCollider2D::SplitOutline() {
    // Emptied before any check, so an early return leaves no pieces and Bounds answers false.
    _pieces.clear();
    const Vector2 offset = Offset();
    std::vector<Vector2> outline;
    for (Vector2 p : _points) {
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
    // Triangles are collected in a local list and copied only on success, so a failed split leaves
    // nothing beside the hull added below.
    if (detail::IsSimple(outline) && detail::Triangulate(outline, triangles)) {
        for (const auto& t : triangles) _pieces.emplace_back(t.begin(), t.end());
        return {};
    }
    _pieces.push_back(detail::ConvexHull(outline));
    return "the outline crosses itself; its convex hull is used instead";
}

}  // namespace engine
