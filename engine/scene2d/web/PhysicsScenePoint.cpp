// The web build's PhysicsScene: every enabled collider keeps its shapes (PointShapes), rebuilt
// when its placement or values change, and a query tests each collider in turn. Scenes hold tens
// of colliders, so no broad phase is needed.
#include <cassert>

// PhysicsScene.h keeps members for Box2D's stepping that this replacement has no use for.
#pragma clang diagnostic ignored "-Wunused-private-field"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene2d/Collider2D.h"
#include "engine/scene2d/internal/PhysicsScene.h"
#include "engine/scene2d/internal/ShapeBuilder.h"
#include "engine/scene2d/web/PointQueryBody.h"

// PhysicsScene.h keeps a std::unique_ptr<b2World>, which the web build never fills.
class b2World {};

namespace engine::detail {

PhysicsScene& PhysicsScene::Get() {
    static PhysicsScene* scene = new PhysicsScene();
    return *scene;
}

void PhysicsScene::Add(Collider2D* collider) {
    if (collider->_registryIndex != SIZE_MAX) return;
    collider->_registryIndex = _colliders.size();
    collider->_synced = false;
    _colliders.push_back(collider);
}

void PhysicsScene::Remove(Collider2D* collider) {
    std::size_t index = collider->_registryIndex;
    if (index == SIZE_MAX) return;
    assert(index < _colliders.size() && _colliders[index] == collider);
    delete collider->_body;
    collider->_body = nullptr;
    collider->_synced = false;
    _colliders[index] = _colliders.back();
    _colliders[index]->_registryIndex = index;
    _colliders.pop_back();
    collider->_registryIndex = SIZE_MAX;
}

void PhysicsScene::Sync() {
    for (Collider2D* c : _colliders) {
        const Transform& t = c->GetTransform();
        bool same = c->_synced && !c->ShapeChanged();
        if (same && c->_builtPlacement.Matches(t)) continue;
        Affine2 world = Affine2::WorldOf(t);
        c->_builtPlacement.Capture(t);
        if (same && world == c->_builtWorld) continue;
        if (same && c->_body && world.IsFinite() && c->_builtWorld.IsFinite() && world.SameLinearPart(c->_builtWorld)) {
            c->_body->SetOrigin({world.tx, world.ty});
            c->_builtWorld = world;
            continue;
        }
        Rebuild(c, world);
    }
}

void PhysicsScene::Rebuild(Collider2D* c, const Affine2& world) {
    if (!c->_body) c->_body = new b2Body();
    c->_body->Clear();
    bool usable = world.IsFinite();
    c->_body->SetOrigin({usable ? world.tx : 0, usable ? world.ty : 0});
    ShapeBuilder builder(c->_body, usable);
    c->Build(world, builder);
    c->_builtWorld = world;
    c->_synced = true;
}

void PhysicsScene::Query(Vector2 point, std::vector<Collider2D*>& out) {
    Sync();
    World* world = World::CurrentOrNull();
    if (!world) return;
    for (Collider2D* c : _colliders) {
        if (!c->_body || !c->_body->Contains(point)) continue;
        if (&c->GetSceneObject()->GetWorld() != world || c->IsPendingDestroy() ||
            c->GetSceneObject()->IsPendingDestroy())
            continue;
        out.push_back(c);
    }
}

int PhysicsScene::BodyCount() const {
    int n = 0;
    for (const Collider2D* c : _colliders) n += c->_body != nullptr;
    return n;
}

int PhysicsScene::FixtureCount() const {
    int n = 0;
    for (const Collider2D* c : _colliders)
        if (c->_body) n += c->_body->PieceCount();
    return n;
}

}  // namespace engine::detail
