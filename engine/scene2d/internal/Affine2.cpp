/*
 * Builds the 2D map of a transform in double precision and rounds it to float once, at the end, so
 * rounding does not pile up along a deep hierarchy. A world map is the transform's own map
 * composed with those of its ancestors; the local one leaves the ancestors out. The remaining
 * methods work on finished float maps: they combine them, measure their stretch or check them for
 * finite values.
 */
#include "engine/scene2d/internal/Affine2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"

namespace engine::detail {
namespace {

struct Map {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// this ∘ local (local applied first).
Map Compose(const Map& m, const Map& l) {
    // The linear part of l goes through m's linear part alone; l's translation is a point, so m's
    // translation is added to it as well.
    return {m.a * l.a + m.c * l.b, m.b * l.a + m.d * l.b,          m.a * l.c + m.c * l.d,
            m.b * l.c + m.d * l.d, m.a * l.tx + m.c * l.ty + m.tx, m.b * l.tx + m.d * l.ty + m.ty};
}

Map LocalMap(const Transform& t) {
    Vector3 p = t.LocalPosition();
    Vector3 s = t.LocalScale();
    double r = t.LocalRotation() * std::numbers::pi / 180.0;
    double cs = r == 0 ? 1 : std::cos(r), sn = r == 0 ? 0 : std::sin(r);
    // Scale comes before rotation. At 90 degrees with scale (2, 3) this gives, up to rounding, a =
    // 0, b = 2, c = -3, d = 0.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

Map WorldMap(const Transform& t) {
    Map local = LocalMap(t);
    return t.Parent() ? Compose(WorldMap(*t.Parent()), local) : local;
}

}  // namespace

Affine2 Affine2::WorldOf(const Transform& transform) {
    Map m = WorldMap(transform);
    return {static_cast<float>(m.a), static_cast<float>(m.b),  static_cast<float>(m.c),
            static_cast<float>(m.d), static_cast<float>(m.tx), static_cast<float>(m.ty)};
}

Affine2 Affine2::LocalOf(const Transform& transform) {
    Map m = LocalMap(transform);
    return {static_cast<float>(m.a), static_cast<float>(m.b),  static_cast<float>(m.c),
            static_cast<float>(m.d), static_cast<float>(m.tx), static_cast<float>(m.ty)};
}

Affine2 Affine2::After(const Affine2& first) const {
    return {a * first.a + c * first.b,          b * first.a + d * first.b,          a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
}

double Affine2::MaxStretch() const {
    // The square root of the larger eigenvalue of MᵀM, from its trace and determinant.
    const double frobenius = double(a) * a + double(b) * b + double(c) * c + double(d) * d;
    const double det = double(a) * d - double(b) * c;
    // The difference between the two eigenvalues. They are equal for a plain rotation, where
    // rounding could push the value below zero and the root to NaN without the max. For a = 2, d =
    // 3 and b = c = 0: frobenius 13, det 6, gap 5, result 3.
    const double gap = std::sqrt(std::max(0.0, frobenius * frobenius - 4 * det * det));
    return std::sqrt((frobenius + gap) / 2);
}

Vector2 Affine2::AxisScale() const {
    return {std::hypot(a, b), std::hypot(c, d)};
}

bool Affine2::IsFinite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
           std::isfinite(tx) && std::isfinite(ty);
}

}  // namespace engine::detail
