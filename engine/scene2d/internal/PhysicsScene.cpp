#include "engine/scene2d/internal/PhysicsScene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene2d/Collider2D.h"
#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine::detail {
namespace {

// Boxes beyond this are left out of the tree, whose arithmetic would overflow; no scene is as large.
constexpr float MAX_BOX_COORDINATE = 1e15f;

bool UsableBox(const b2AABB& box) {
    for (float v : {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y})
        if (!std::isfinite(v) || std::abs(v) > MAX_BOX_COORDINATE) return false;
    return true;
}

}  // namespace

void PhysicsScene::Add(Collider2D* c) {
    if (c->_registryIndex != SIZE_MAX) return;
    c->_registryIndex = _colliders.size();
    c->_joinOrder = ++_joins;
    c->_valuesChanged = true;
    _colliders.push_back(c);
    c->GetTransform().Watch();
    Pending(c);
}

void PhysicsScene::Remove(Collider2D* c) {
    std::size_t index = c->_registryIndex;
    if (index == SIZE_MAX) return;
    assert(index < _colliders.size() && _colliders[index] == c);
    if (c->_pendingIndex != SIZE_MAX) {
        _pending[c->_pendingIndex] = _pending.back();
        _pending[c->_pendingIndex]->_pendingIndex = c->_pendingIndex;
        _pending.pop_back();
        c->_pendingIndex = SIZE_MAX;
    }
    DropBox(c);
    _shapeCount -= static_cast<int>(c->_shapes->Count());
    c->_shapes->Clear();
    c->_valuesChanged = true;  // built afresh when it comes back
    c->GetTransform().Unwatch();
    _colliders[index] = _colliders.back();
    _colliders[index]->_registryIndex = index;
    _colliders.pop_back();
    c->_registryIndex = SIZE_MAX;
}

void PhysicsScene::Pending(Collider2D* c) {
    if (c->_registryIndex == SIZE_MAX || c->_pendingIndex != SIZE_MAX) return;
    c->_pendingIndex = _pending.size();
    _pending.push_back(c);
}

void PhysicsScene::FollowChangedTransforms() {
    const std::vector<Transform*>& changed = Transform::ListedAsChanged();
    for (Transform* t : changed) {
        // A listed ancestor's walk covers this subtree too.
        bool covered = false;
        for (const Transform* p = t->Parent(); p && !covered; p = p->Parent()) covered = p->IsListedAsChanged();
        if (covered) continue;
        _walk.assign(1, t);
        while (!_walk.empty()) {
            Transform* x = _walk.back();
            _walk.pop_back();
            // Each watch is one enabled collider of that object.
            int watched = x->WatchCount();
            for (const auto& component : x->GetSceneObject()->Components()) {
                if (watched == 0) break;
                auto* c = dynamic_cast<Collider2D*>(component.get());
                if (!c || c->_registryIndex == SIZE_MAX) continue;
                Pending(c);
                --watched;
            }
            _walk.insert(_walk.end(), x->Children().begin(), x->Children().end());
        }
    }
    Transform::ClearChangedList();
}

void PhysicsScene::Sync() {
    FollowChangedTransforms();
    // By index: a warning's listener may change another collider meanwhile.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        _pending[i]->_pendingIndex = SIZE_MAX;
        Update(_pending[i]);
    }
    _pending.clear();
}

void PhysicsScene::Update(Collider2D* c) {
    const Affine2 world = Affine2::WorldOf(c->GetTransform());
    const bool sameShapes = world.IsFinite() && c->_builtWorld.IsFinite() && world.SameLinearPart(c->_builtWorld);
    c->_world = world;
    if (c->_valuesChanged || !world.IsFinite() || !c->_builtWorld.IsFinite()) {
        // New values are checked (and their problems reported) at once, not when first queried.
        Rebuild(c);
    } else {
        // Moved only: the shapes, relative to the object's position, stay; back to the placement
        // they were built for: they are right again.
        c->_shapesStale = !sameShapes;
    }
    Place(c);
}

void PhysicsScene::Place(Collider2D* c) {
    Vector2 lower, upper;
    bool any = c->_world.IsFinite() && (c->_shapesStale || c->_shapes->Count() != 0) &&
               c->Bounds(c->_world, lower, upper);
    b2AABB box;
    box.lowerBound = {c->_world.tx + lower.x, c->_world.ty + lower.y};
    box.upperBound = {c->_world.tx + upper.x, c->_world.ty + upper.y};
    if (!any || !UsableBox(box)) return DropBox(c);
    if (c->_proxy < 0) {
        c->_proxy = _tree.CreateProxy(box, c);
        ++_boxes;
    } else {
        _tree.MoveProxy(c->_proxy, box, b2Vec2_zero);
    }
}

void PhysicsScene::DropBox(Collider2D* c) {
    if (c->_proxy < 0) return;
    _tree.DestroyProxy(c->_proxy);
    c->_proxy = -1;
    --_boxes;
}

void PhysicsScene::Query(Vector2 point, std::vector<Collider2D*>& out) {
    Sync();
    World* world = World::CurrentOrNull();
    if (!world || _boxes == 0) return;
    const b2Vec2 p{point.x, point.y};
    struct Collect {
        const b2DynamicTree* tree;
        std::vector<Collider2D*>* near;
        bool QueryCallback(int proxy) {
            near->push_back(static_cast<Collider2D*>(tree->GetUserData(proxy)));
            return true;
        }
    } collect{&_tree, &_near};
    _near.clear();
    b2AABB at;
    at.lowerBound = p;
    at.upperBound = p;
    _tree.Query(&collect, at);
    const std::size_t first = out.size();
    for (Collider2D* c : _near) {
        if (&c->GetSceneObject()->GetWorld() != world || c->IsPendingDestroy() ||
            c->GetSceneObject()->IsPendingDestroy())
            continue;
        if (c->_shapesStale) {
            Rebuild(c);
            Place(c);
        }
        if (c->_shapes->Holds({c->_world.tx, c->_world.ty}, p)) out.push_back(c);
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->_joinOrder < b->_joinOrder; });
}

}  // namespace engine::detail
