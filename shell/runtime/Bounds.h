#pragma once
#include <algorithm>

#include "engine/math/Vector3.h"

namespace shell {

// An axis-aligned box: a centre and half the size along each axis (world units).
struct Bounds {
    engine::Vector3 center;
    engine::Vector3 extents;  // half the size; never negative

    constexpr engine::Vector3 Min() const { return center - extents; }
    constexpr engine::Vector3 Max() const { return center + extents; }
    constexpr engine::Vector3 Size() const { return extents * 2.0f; }

    static constexpr Bounds FromMinMax(engine::Vector3 min, engine::Vector3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    // Grows the box just enough to hold `point`.
    constexpr void Encapsulate(engine::Vector3 point) {
        engine::Vector3 lo = Min(), hi = Max();
        *this = FromMinMax({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
                           {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
    }
    constexpr void Encapsulate(const Bounds& other) {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace shell
