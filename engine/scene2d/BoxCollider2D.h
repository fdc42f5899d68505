#pragma once
// A rectangle collider: `size` centred on `offset`, in the object's local units.
#include "engine/scene2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    ENGINE_CLASS(BoxCollider2D, Collider2D)
public:
    // Width and height in local units; a zero side hits nothing.
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);

protected:
    std::string BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) override;
    bool Bounds(const detail::Affine2& world, Vector2& lower, Vector2& upper) const override;

private:
    static void Reflect(ClassBuilder<BoxCollider2D>& b);
    static void Touched(BoxCollider2D& self) { Collider2D::Touched(self); }
    // The corners relative to the object's world position; false when a value is not finite.
    bool Corners(const detail::Affine2& world, Vector2 (&corners)[4]) const;

    Vector2 _size{1, 1};
};

}  // namespace engine
