#pragma once
// Outline helpers for polygon colliders: clean-up, convexity, simplicity, ear clipping, hull.
#include <array>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::detail {

using Triangle = std::array<Vector2, 3>;

// Twice the signed area; positive for an anticlockwise outline.
double SignedArea2(std::span<const Vector2> outline);
// Without repeated neighbours (the last point counts as a neighbour of the first) and without
// points that lie on the straight line between their neighbours.
std::vector<Vector2> CleanOutline(std::span<const Vector2> outline);
// For a cleaned outline: every turn goes the same way.
bool IsConvex(std::span<const Vector2> outline);
// For a cleaned outline: no two edges meet except neighbours at their shared corner.
bool IsSimple(std::span<const Vector2> outline);
// Ear clipping of a simple cleaned outline of either winding; false when no ear is left, which
// only happens for outlines that are not simple.
bool Triangulate(std::span<const Vector2> outline, std::vector<Triangle>& out);
// Anticlockwise, without collinear points.
std::vector<Vector2> ConvexHull(std::span<const Vector2> points);

}  // namespace engine::detail
