#pragma once
// A circle collider of `radius` around `offset`, in the object's local units. Under uneven
// scale it stays a circle, with the radius scaled by the larger of the two axis scales.
#include "engine/scene2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    ENGINE_CLASS(CircleCollider2D, Collider2D)
public:
    // Local units; 0 hits nothing.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::string BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) override;
    bool Bounds(const detail::Affine2& world, Vector2& lower, Vector2& upper) const override;
    bool Round(const detail::Affine2& world, Vector2& centre, float& radius) const override;

private:
    static void Reflect(ClassBuilder<CircleCollider2D>& b);
    static void Touched(CircleCollider2D& self) { Collider2D::Touched(self); }
    float WorldRadius(const detail::Affine2& world) const;

    float _radius = 0.5f;
};

}  // namespace engine
