#pragma once
// An axis-aligned box in world units, stored as centre and half-size.
#include <algorithm>

#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    // Half the size on each axis; never negative.
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    constexpr Vector3 Size() const { return extents * 2; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box just enough to hold `point` (or `other`).
    constexpr void Encapsulate(Vector3 point) { SetMinMax(MinOf(Min(), point), MaxOf(Max(), point)); }
    constexpr void Encapsulate(const Bounds& other) {
        SetMinMax(MinOf(Min(), other.Min()), MaxOf(Max(), other.Max()));
    }
    // Points on the faces count as inside.
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool operator==(const Bounds&) const = default;

private:
    static constexpr Vector3 MinOf(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static constexpr Vector3 MaxOf(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
};

}  // namespace engine
