#pragma once
// Base of the 2D colliders: a shape in the object's local units that follows the object's world
// placement (position, rotation, scale, through the whole parent chain). Only enabled colliders
// of active objects take part in queries (Physics2D); a collider leaves them when it is
// disabled, deactivated or destroyed.
//
// The values are set through setters (or the class table: scene files, copies, animations), so
// that the queries learn of every change without looking at every collider; placements are
// followed through the transforms' change notices.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/internal/Affine2.h"

namespace engine {

namespace detail {
class PhysicsScene;
class ShapeBuilder;
struct BuiltShapes;
}  // namespace detail

class Collider2D : public Component {
    ENGINE_CLASS(Collider2D, Component)
public:
    Collider2D();
    ~Collider2D() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shift of the shape from the object's origin, in local units.
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);

protected:
    // Adds the shapes for the object's world map, relative to the object's world position
    // (world.ApplyLinear of local points). Called when the map or any value changed;
    // returns what is wrong with the designer data and what follows ("radius is nan; it hits
    // nothing"), empty when nothing is.
    virtual std::string BuildShapes(const detail::Affine2& world, detail::ShapeBuilder& out) = 0;
    // A box, relative to the object's world position, that holds every shape BuildShapes would
    // add for `world`; false when the values give no shape at all (not finite).
    virtual bool Bounds(const detail::Affine2& world, Vector2& lower, Vector2& upper) const = 0;
    // Whether the shape stays round under any map (a circle does not follow an uneven scale
    // point by point): then its centre, relative to the object's world position, and its radius
    // for `world`. The radius under a further map is at most this times that map's largest
    // stretch.
    virtual bool Round(const detail::Affine2& world, Vector2& centre, float& radius) const;
    // The values changed: the shapes are rebuilt before the next query.
    void ValuesChanged();
    // For the class table: values reached through it may be written.
    static void Touched(Collider2D& self) { self.ValuesChanged(); }

private:
    friend class detail::PhysicsScene;
    static void Reflect(ClassBuilder<Collider2D>& b);
    void Build(const detail::Affine2& world, detail::ShapeBuilder& out);

    Vector2 _offset;

    // Kept by the physics scene.
    std::size_t _registryIndex = SIZE_MAX;  // in the physics scene; SIZE_MAX while not in it
    std::size_t _pendingIndex = SIZE_MAX;   // in its list of colliders to bring up to date
    std::uint64_t _joinOrder = 0;           // queries report hits in this order
    bool _valuesChanged = true;             // shapes must be rebuilt (and problems reported)
    bool _shapesStale = false;              // turned or scaled since built; rebuilt when queried near
    int _proxy = -1;                        // in the broad phase; -1 while it has no box there
    detail::Affine2 _world;                 // the world map as last seen
    detail::Affine2 _builtWorld;            // the map the shapes were built for
    std::unique_ptr<detail::BuiltShapes> _shapes;
    std::string _reportedProblem;  // logged once until it changes
};

}  // namespace engine
