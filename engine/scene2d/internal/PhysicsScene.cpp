#include "engine/scene2d/internal/PhysicsScene.h"

#include <box2d/box2d.h>

#include <cassert>

#include "engine/core/World.h"
#include "engine/scene2d/Collider2D.h"
#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine::detail {

PhysicsScene& PhysicsScene::Get() {
    // Never destroyed: colliders of a world that outlives static destruction may still leave.
    static PhysicsScene* scene = new PhysicsScene();
    return *scene;
}

void PhysicsScene::Add(Collider2D* collider) {
    if (collider->_registryIndex != SIZE_MAX) return;
    if (!_world) {
        _world = std::make_unique<b2World>(b2Vec2(0, 0));
        // Forces are never applied; clearing them would walk every body on each flush.
        _world->SetAutoClearForces(false);
    }
    collider->_registryIndex = _colliders.size();
    collider->_synced = false;
    _colliders.push_back(collider);
}

void PhysicsScene::Remove(Collider2D* collider) {
    std::size_t index = collider->_registryIndex;
    if (index == SIZE_MAX) return;
    assert(index < _colliders.size() && _colliders[index] == collider);
    if (collider->_body) _world->DestroyBody(collider->_body);
    collider->_body = nullptr;
    collider->_synced = false;
    _colliders[index] = _colliders.back();
    _colliders[index]->_registryIndex = index;
    _colliders.pop_back();
    collider->_registryIndex = SIZE_MAX;
    if (_colliders.empty()) _world.reset();
}

void PhysicsScene::Sync() {
    _changed.clear();
    for (Collider2D* c : _colliders) {
        const Transform& t = c->GetTransform();
        bool same = c->_synced && !c->ShapeChanged();
        if (same && c->_builtPlacement.Matches(t)) continue;
        Affine2 world = Affine2::WorldOf(t);
        c->_builtPlacement.Capture(t);
        // Changed local values may still give the same map (a parent and child moved back).
        if (same && world == c->_builtWorld) continue;
        // Moved without turning or scaling: the shapes stay, the body moves.
        if (same && c->_body && world.IsFinite() && c->_builtWorld.IsFinite() &&
            world.SameLinearPart(c->_builtWorld)) {
            c->_body->SetTransform({world.tx, world.ty}, 0);
            c->_builtWorld = world;
            _moved = true;
            continue;
        }
        _changed.emplace_back(c, world);
    }
    if (_changed.empty()) {
        if (_moved) _world->Step(0, 0, 0);
        _moved = false;
        return;
    }
    // All removals before all additions: Box2D scans its list of moved proxies on every removal,
    // and that list only empties on a step.
    for (auto& [c, world] : _changed) {
        if (c->_body) _world->DestroyBody(c->_body);
        c->_body = nullptr;
    }
    for (auto& [c, world] : _changed) Rebuild(c, world);
    // A zero-length step empties the list of moved proxies, which otherwise grows with every
    // rebuild. Static bodies make no contacts, so nothing else happens.
    _world->Step(0, 0, 0);
    _moved = false;
}

void PhysicsScene::Rebuild(Collider2D* c, const Affine2& world) {
    b2BodyDef def;
    def.type = b2_staticBody;
    bool usable = world.IsFinite();
    def.position.Set(usable ? world.tx : 0, usable ? world.ty : 0);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
    c->_body = _world->CreateBody(&def);
    ShapeBuilder builder(c->_body, usable);
    c->Build(world, builder);
    c->_builtWorld = world;
    c->_synced = true;
}

void PhysicsScene::Query(Vector2 point, std::vector<Collider2D*>& out) {
    Sync();
    if (!_world) return;
    struct Callback : b2QueryCallback {
        b2Vec2 point;
        std::uint32_t stamp = 0;
        World* world = nullptr;
        std::vector<Collider2D*>* out = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            if (!fixture->TestPoint(point)) return true;
            auto* c = reinterpret_cast<Collider2D*>(fixture->GetBody()->GetUserData().pointer);
            // A polygon made of several pieces is reported once.
            if (c->_queryStamp == stamp) return true;
            c->_queryStamp = stamp;
            if (&c->GetSceneObject()->GetWorld() != world || c->IsPendingDestroy() ||
                c->GetSceneObject()->IsPendingDestroy())
                return true;
            out->push_back(c);
            return true;
        }
    } callback;
    callback.point = {point.x, point.y};
    if (++_queryStamp == 0) ++_queryStamp;  // 0 is the stamp of colliders never reported
    callback.stamp = _queryStamp;
    callback.world = World::CurrentOrNull();
    callback.out = &out;
    if (!callback.world) return;
    b2AABB box;
    box.lowerBound = callback.point;
    box.upperBound = callback.point;
    _world->QueryAABB(&callback, box);
}

int PhysicsScene::BodyCount() const {
    return _world ? _world->GetBodyCount() : 0;
}

int PhysicsScene::FixtureCount() const {
    int n = 0;
    if (!_world) return 0;
    for (const b2Body* b = _world->GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

}  // namespace engine::detail
