#pragma once
// The Box2D side of the 2D colliders: one b2World with a static body per enabled collider.
// Colliders join when enabled and leave (their body destroyed) when disabled or destroyed.
// Placements are pulled, not pushed: the engine's transforms report no changes, so every query
// first compares each collider's world map and values with those its body was built from and
// rebuilds the ones that differ. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene2d/internal/Affine2.h"

class b2World;

namespace engine {

class Collider2D;

namespace detail {

class PhysicsScene {
public:
    static PhysicsScene& Get();

    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    // Brings every body up to date with its collider.
    void Sync();
    // Appends (after a Sync) every collider of the current world whose shape holds the point.
    void Query(Vector2 point, std::vector<Collider2D*>& out);

    std::size_t ColliderCount() const { return _colliders.size(); }
    int BodyCount() const;
    int FixtureCount() const;

private:
    PhysicsScene() = default;
    void Rebuild(Collider2D* collider, const Affine2& world);

    // Made with the first collider and dropped with the last.
    std::unique_ptr<b2World> _world;
    std::vector<Collider2D*> _colliders;
    std::vector<std::pair<Collider2D*, Affine2>> _changed;
    std::uint32_t _queryStamp = 0;
    bool _moved = false;  // bodies moved since the last step
};

}  // namespace detail
}  // namespace engine
