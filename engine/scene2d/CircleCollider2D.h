#pragma once
// A circle collider of `radius` around `offset`, in the object's local units. Under uneven
// scale it stays a circle, with the radius scaled by the larger of the two axis scales.
#include "engine/scene2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    ENGINE_CLASS(CircleCollider2D, Collider2D)
public:
    // Local units; 0 hits nothing.
    float radius = 0.5f;

protected:
    std::string BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) override;
    bool ValuesChanged() const override { return !(radius == _builtRadius); }

private:
    static void Reflect(ClassBuilder<CircleCollider2D>& b);
    float _builtRadius = 0;
};

}  // namespace engine
