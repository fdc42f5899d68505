#pragma once
// Base of the 2D colliders: a shape in the object's local units that follows the object's world
// placement (position, rotation, scale, through the whole parent chain). Only enabled colliders
// of active objects take part in queries (Physics2D); a collider leaves Box2D when it is
// disabled, deactivated or destroyed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/internal/Affine2.h"
#include "engine/scene2d/internal/PlacementKey.h"

class b2Body;

namespace engine {

namespace detail {
class PhysicsScene;
class ShapeBuilder;
}  // namespace detail

class Collider2D : public Component {
    ENGINE_CLASS(Collider2D, Component)
public:
    // Shift of the shape from the object's origin, in local units.
    Vector2 offset;

    ~Collider2D() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Adds the shapes for the object's world map, relative to the object's world position
    // (world.ApplyLinear of local points). Called when the map or any value changed;
    // returns what is wrong with the designer data and what follows ("radius is nan; it hits
    // nothing"), empty when nothing is.
    virtual std::string BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) = 0;
    // The values differ from those of the last BuildShapes (offset aside, which the base checks).
    virtual bool ValuesChanged() const = 0;

private:
    friend class detail::PhysicsScene;
    static void Reflect(ClassBuilder<Collider2D>& b);
    bool ShapeChanged() const;
    void Build(const detail::Affine2& world, detail::ShapeBuilder& out);

    b2Body* _body = nullptr;                // owned by the physics scene's b2World
    std::size_t _registryIndex = SIZE_MAX;  // in the physics scene; SIZE_MAX while not in it
    bool _synced = false;                   // the body matches _builtWorld and the values
    detail::Affine2 _builtWorld;
    detail::PlacementKey _builtPlacement;  // the local placements _builtWorld came from
    Vector2 _builtOffset;
    std::uint32_t _queryStamp = 0;  // last query that reported this collider
    std::string _reportedProblem;   // logged once until it changes
};

}  // namespace engine
