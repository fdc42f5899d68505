#pragma once
// The broad and narrow phase of the 2D point queries. Each enabled collider has one box in a
// Box2D dynamic tree (holding every shape it may have) and its own Box2D shapes; a query walks
// the tree to the few boxes at the point and tests only their shapes.
//
// Nothing is compared per query: colliders report changed values (their setters and the class
// table) and the transforms they follow report changed placements (Transform's change list), and
// a query first brings only those up to date. A move keeps the shapes; a turn or scale only
// re-boxes the collider and marks its shapes stale, and they are rebuilt when a query comes near
// it. Main thread only.
#ifndef __EMSCRIPTEN__
#include <box2d/b2_dynamic_tree.h>
#endif

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene2d/internal/Affine2.h"

namespace engine {

class Collider2D;
class Transform;

namespace detail {

class PhysicsScene {
public:
    static PhysicsScene& Get();

    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    // The collider's values changed: it is brought up to date before the next query.
    void Pending(Collider2D* collider);
    // Brings every changed collider's box (and, for changed values, shapes) up to date.
    void Sync();
    // Appends (after a Sync) every collider of the current world whose shape holds the point, in
    // the order the colliders joined.
    void Query(Vector2 point, std::vector<Collider2D*>& out);

    std::size_t ColliderCount() const { return _colliders.size(); }
    // Colliders with a box in the tree, and the shapes built for them.
    int BoxCount() const { return _boxes; }
    int ShapeCount() const { return _shapeCount; }

private:
    PhysicsScene() = default;
    void FollowChangedTransforms();
    void Update(Collider2D* collider);
    void Rebuild(Collider2D* collider);
    void Place(Collider2D* collider);
    void DropBox(Collider2D* collider);

#ifndef __EMSCRIPTEN__  // the web build tests each collider in turn (engine/scene2d/web)
    b2DynamicTree _tree;
#endif
    std::vector<Collider2D*> _colliders;
    std::vector<Collider2D*> _pending;  // each once; the collider knows its place
    std::vector<Transform*> _walk;      // scratch of FollowChangedTransforms
    std::vector<Collider2D*> _near;     // scratch of Query
    std::uint64_t _joins = 0;
    int _boxes = 0;
    int _shapeCount = 0;
};

}  // namespace detail
}  // namespace engine
