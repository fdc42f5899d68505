// The web build's PhysicsScene: no Box2D, so no broad phase. A query brings each collider up to
// date (a changed placement or changed values rebuild its shapes, a move only moves them) and
// tests it in turn; scenes hold tens of colliders. Hits come in the order the colliders joined,
// as on desktop.
#include <algorithm>
#include <cassert>

// PhysicsScene.h keeps scratch space for the desktop's broad phase that this one has no use for.
#pragma clang diagnostic ignored "-Wunused-private-field"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene2d/Collider2D.h"
#include "engine/scene2d/internal/PhysicsScene.h"
#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine::detail {

void PhysicsScene::Add(Collider2D* c) {
    if (c->_registryIndex != SIZE_MAX) return;
    c->_registryIndex = _colliders.size();
    c->_joinOrder = ++_joins;
    c->_valuesChanged = true;
    _colliders.push_back(c);
}

void PhysicsScene::Remove(Collider2D* c) {
    std::size_t index = c->_registryIndex;
    if (index == SIZE_MAX) return;
    assert(index < _colliders.size() && _colliders[index] == c);
    _shapeCount -= static_cast<int>(c->_shapes->Count());
    if (c->_shapes->Count() != 0 || c->_shapesStale) --_boxes;
    c->_shapes->Clear();
    c->_shapesStale = false;
    c->_valuesChanged = true;  // built afresh when it comes back
    _colliders[index] = _colliders.back();
    _colliders[index]->_registryIndex = index;
    _colliders.pop_back();
    c->_registryIndex = SIZE_MAX;
}

// Every collider is looked at on each query; nothing needs listing.
void PhysicsScene::Pending(Collider2D*) {}

void PhysicsScene::Sync() {
    // By index: a warning's listener may change another collider meanwhile.
    for (std::size_t i = 0; i < _colliders.size(); ++i) Update(_colliders[i]);
}

void PhysicsScene::Update(Collider2D* c) {
    const Affine2 world = Affine2::WorldOf(c->GetTransform());
    const bool hadShapes = c->_shapes->Count() != 0 || c->_shapesStale;
    const bool moveOnly = world.IsFinite() && c->_builtWorld.IsFinite() && world.SameLinearPart(c->_builtWorld);
    c->_world = world;
    if (c->_valuesChanged || !moveOnly) Rebuild(c);
    const bool hasShapes = c->_shapes->Count() != 0;
    _boxes += static_cast<int>(hasShapes) - static_cast<int>(hadShapes);
}

void PhysicsScene::Query(Vector2 point, std::vector<Collider2D*>& out) {
    Sync();
    World* world = World::CurrentOrNull();
    if (!world) return;
    const std::size_t first = out.size();
    for (Collider2D* c : _colliders) {
        if (&c->GetSceneObject()->GetWorld() != world || c->IsPendingDestroy() ||
            c->GetSceneObject()->IsPendingDestroy())
            continue;
        if (c->_shapes->Holds({c->_world.tx, c->_world.ty}, point)) out.push_back(c);
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->_joinOrder < b->_joinOrder; });
}

}  // namespace engine::detail
