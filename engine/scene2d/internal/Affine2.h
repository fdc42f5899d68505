#pragma once
// The 2D part of an object's world placement as one affine map (x and y only), the same map
// Transform::TransformPoint applies: parent map ∘ translate ∘ rotate ∘ scale, down the chain.
// Shapes go through it whole, so a child of a rotated, unevenly scaled parent gets the skewed
// outline the parent's map really gives, not an approximation from lossy scale.
#include "engine/math/Vector2.h"

namespace engine {

class Transform;

namespace detail {

struct Affine2 {
    // x' = a x + c y + tx,  y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 WorldOf(const Transform& transform);
    // The transform's own map, from its space to its parent's.
    static Affine2 LocalOf(const Transform& transform);

    // This map after `first`: (this ∘ first)(p) = Apply(first.Apply(p)).
    Affine2 After(const Affine2& first) const;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Without the translation: where a local point lies relative to the object's world position.
    Vector2 ApplyLinear(Vector2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // Length of the images of the local unit axes: the world scale along each axis.
    Vector2 AxisScale() const;
    // The most the linear part lengthens any vector (its largest singular value).
    double MaxStretch() const;
    bool IsFinite() const;
    bool SameLinearPart(const Affine2& o) const { return a == o.a && b == o.b && c == o.c && d == o.d; }
    bool operator==(const Affine2&) const = default;
};

}  // namespace detail
}  // namespace engine
