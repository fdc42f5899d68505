#pragma once
// A rectangle collider: `size` centred on `offset`, in the object's local units.
#include "engine/scene2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    ENGINE_CLASS(BoxCollider2D, Collider2D)
public:
    // Width and height in local units; a zero side hits nothing.
    Vector2 size{1, 1};

protected:
    std::string BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) override;
    bool ValuesChanged() const override { return !(size == _builtSize); }

private:
    static void Reflect(ClassBuilder<BoxCollider2D>& b);
    Vector2 _builtSize;
};

}  // namespace engine
