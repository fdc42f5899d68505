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
    std::vector<Vector2> points;

protected:
    std::string BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) override;
    bool ValuesChanged() const override { return points != _builtPoints; }

private:
    static void Reflect(ClassBuilder<PolygonCollider2D>& b);
    // Splits the outline into convex pieces (local units, offset applied); returns a problem.
    std::string MakePieces();

    std::vector<Vector2> _builtPoints;
    Vector2 _piecesOffset;
    std::vector<std::vector<Vector2>> _pieces;  // convex, local units, offset applied
    std::string _piecesProblem;
    bool _piecesMade = false;
};

}  // namespace engine
