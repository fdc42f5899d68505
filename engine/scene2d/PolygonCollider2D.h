#pragma once
// A polygon collider: one outline of corners in the object's local units (shifted by `offset`),
// convex or not, either winding. Box2D takes only small convex pieces, so the outline is split
// into triangles when it is concave. An outline that crosses itself is replaced by its convex
// hull (and reported once).
#include <vector>

#include "engine/scene2d/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
    ENGINE_CLASS(PolygonCollider2D, Collider2D)
public:
    // At least three distinct corners, in order along the outline.
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

protected:
    std::string BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) override;
    bool Bounds(const detail::Affine2& world, Vector2& lower, Vector2& upper) const override;

private:
    static void Reflect(ClassBuilder<PolygonCollider2D>& b);
    static void Touched(PolygonCollider2D& self) { Collider2D::Touched(self); }
    // Splits the outline into convex pieces (local units, offset applied) and boxes them;
    // returns a problem.
    std::string MakePieces();
    std::string SplitOutline();

    std::vector<Vector2> _points;
    std::vector<Vector2> _builtPoints;
    Vector2 _piecesOffset;
    std::vector<std::vector<Vector2>> _pieces;  // convex, local units, offset applied
    Vector2 _piecesLower, _piecesUpper;         // the box around every piece, local units
    std::string _piecesProblem;
    bool _piecesMade = false;
};

}  // namespace engine
