#include "engine/scene2d/internal/PhysicsScene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene2d/Collider2D.h"
#include "engine/scene2d/internal/ShapeBuilder.h"

namespace engine::detail {
namespace {

// Boxes beyond this are left out of the grid, whose cell arithmetic would lose them; no scene is
// as large.
constexpr double MAX_BOX_COORDINATE = 1e15;

bool Usable(double lowerX, double lowerY, double upperX, double upperY) {
    for (double v : {lowerX, lowerY, upperX, upperY})
        if (!(std::abs(v) <= MAX_BOX_COORDINATE)) return false;  // also not NaN
    return true;
}

// Room for float rounding between a box and the shapes it holds, which are tested relative to
// the object's position.
double Slack(double x, double y) { return 1e-3 + 1e-5 * (std::abs(x) + std::abs(y)); }

Collider2D* ColliderIn(const std::unique_ptr<Component>& component) {
    return dynamic_cast<Collider2D*>(component.get());
}

}  // namespace

PhysicsScene& PhysicsScene::Get() {
    // Never destroyed: colliders of a world that outlives static destruction may still leave.
    static PhysicsScene* scene = new PhysicsScene();
    return *scene;
}

PhysicsScene::PhysicsScene() {
    Transform::PlacementChanged().AddListener([this](Transform& t) { PlacementChanged(t); });
    Transform::WatchedDestroyed().AddListener([this](Transform& t) {
        if (t.WatchMark() != 0) Unmark(t.WatchMark() - 1);
    });
}

void PhysicsScene::Box::Add(const Box& o) {
    if (o.Empty()) return;
    if (Empty()) {
        *this = o;
        return;
    }
    lowerX = std::min(lowerX, o.lowerX);
    lowerY = std::min(lowerY, o.lowerY);
    upperX = std::max(upperX, o.upperX);
    upperY = std::max(upperY, o.upperY);
}

void PhysicsScene::Extent::Add(const Extent& o) {
    outlines.Add(o.outlines);
    centres.Add(o.centres);
    radius = std::max(radius, o.radius);
    unbounded |= o.unbounded;
}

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
    c->_shapesStale = false;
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

Transform* PhysicsScene::StaleTopOf(Transform& t) {
    for (Transform* x = &t; x; x = x->Parent())
        if (x->WatchMark() != 0) return x;
    return nullptr;
}

void PhysicsScene::PlacementChanged(Transform& t) {
    Transform* above = t.Parent() ? StaleTopOf(*t.Parent()) : nullptr;
    if (above) {
        // Moved within a stale subtree (or into one): that subtree's bound takes it in.
        if (t.WatchMark() != 0) Unmark(t.WatchMark() - 1);
        Widen(above->WatchMark() - 1, t);
    } else if (t.WatchMark() != 0) {
        // Its own placement is outside its extent: only the bound follows.
        PlaceBound(t.WatchMark() - 1);
    } else {
        MarkStale(t);
    }
}

void PhysicsScene::MarkStale(Transform& top) {
    const Extent extent = ExtentBelow(top, Affine2{}, true);
    _stale.push_back({&top, extent, -1});
    ++_staleEverywhere;
    top.SetWatchMark(static_cast<std::uint32_t>(_stale.size()));
    top.Watch();  // its later changes and its end are reported even with no collider below
    PlaceBound(_stale.size() - 1);
}

void PhysicsScene::Widen(std::size_t slot, Transform& moved) {
    Transform* top = _stale[slot].top;
    // From the moved transform's space to the top's.
    Affine2 map;
    for (Transform* x = &moved; x != top; x = x->Parent()) map = Affine2::LocalOf(*x).After(map);
    Extent extent = _stale[slot].extent;
    extent.Add(ExtentBelow(moved, map, false));
    if (extent == _stale[slot].extent) return;
    _stale[slot].extent = extent;
    PlaceBound(slot);
}

void PhysicsScene::PlaceBound(std::size_t slot) {
    Stale& s = _stale[slot];
    const Affine2 world = Affine2::WorldOf(*s.top);
    const Extent& e = s.extent;
    const double a = world.a, b = world.b, c = world.c, d = world.d;
    // Each box's corners through the map; circles grow by the most the map stretches. A little
    // more than exact, for the rounding of the colliders' own world maps; a subtree without
    // shapes is a point where its top is.
    Box bound;
    auto add = [&](const Box& local, double grow) {
        if (local.Empty()) return;
        const double halfX = (local.upperX - local.lowerX) / 2, halfY = (local.upperY - local.lowerY) / 2;
        const double midX = local.lowerX + halfX, midY = local.lowerY + halfY;
        const double cx = world.tx + a * midX + c * midY, cy = world.ty + b * midX + d * midY;
        const double rx = std::abs(a) * halfX + std::abs(c) * halfY + grow;
        const double ry = std::abs(b) * halfX + std::abs(d) * halfY + grow;
        const double pad = 1e-4 * (rx + ry) + Slack(cx, cy);
        bound.Add({cx - rx - pad, cy - ry - pad, cx + rx + pad, cy + ry + pad});
    };
    add(e.outlines, 0);
    add(e.centres, e.radius > 0 ? e.radius * world.MaxStretch() : 0);
    if (bound.Empty()) bound = {world.tx, world.ty, world.tx, world.ty};
    if (e.unbounded || !Usable(bound.lowerX, bound.lowerY, bound.upperX, bound.upperY)) {
        if (s.bound >= 0) {
            _staleBounds.Remove(s.bound);
            s.bound = -1;
            ++_staleEverywhere;
        }
        return;
    }
    const BoxGrid::Box box{{static_cast<float>(bound.lowerX), static_cast<float>(bound.lowerY)},
                           {static_cast<float>(bound.upperX), static_cast<float>(bound.upperY)}};
    if (s.bound < 0) {
        s.bound = _staleBounds.Add(box, s.top);
        --_staleEverywhere;
    } else {
        _staleBounds.Move(s.bound, box);
    }
}

void PhysicsScene::Unmark(std::size_t slot) {
    Stale& s = _stale[slot];
    if (s.bound >= 0)
        _staleBounds.Remove(s.bound);
    else
        --_staleEverywhere;
    Transform* top = s.top;
    top->SetWatchMark(0);
    _stale[slot] = _stale.back();
    _stale.pop_back();
    if (slot < _stale.size()) _stale[slot].top->SetWatchMark(static_cast<std::uint32_t>(slot + 1));
    top->Unwatch();
}

PhysicsScene::Extent PhysicsScene::ExtentBelow(Transform& start, const Affine2& map, bool absorb) {
    Extent extent;
    _walk.assign(1, {&start, map});
    while (!_walk.empty()) {
        const WalkStep step = _walk.back();
        _walk.pop_back();
        Transform& x = *step.transform;
        if (absorb && &x != &start && x.WatchMark() != 0) Unmark(x.WatchMark() - 1);
        if (x.WatchCount() != 0) {
            for (const auto& component : x.GetSceneObject()->Components()) {
                Collider2D* c = ColliderIn(component);
                if (!c || c->_registryIndex == SIZE_MAX) continue;
                const double tx = step.map.tx, ty = step.map.ty;
                Vector2 lower, upper, centre;
                float radius = 0;
                Box box;
                if (c->Round(step.map, centre, radius)) {
                    box = {tx + centre.x, ty + centre.y, tx + centre.x, ty + centre.y};
                    extent.centres.Add(box);
                    extent.radius = std::max(extent.radius, double(radius));
                    // Walked on all the same: the stale descendants below are taken in.
                    extent.unbounded |= !(radius <= std::numeric_limits<float>::max());
                } else if (c->Bounds(step.map, lower, upper)) {
                    box = {tx + lower.x, ty + lower.y, tx + upper.x, ty + upper.y};
                    extent.outlines.Add(box);
                }
                extent.unbounded |= !box.Empty() && !Usable(box.lowerX, box.lowerY, box.upperX, box.upperY);
            }
        }
        for (Transform* child : x.Children())
            if (child->WatchedInSubtree()) _walk.push_back({child, step.map.After(Affine2::LocalOf(*child))});
    }
    return extent;
}

void PhysicsScene::Refresh(std::size_t slot) {
    Transform* top = _stale[slot].top;
    // Unmarked first: a change made while the colliders are brought up to date marks it again.
    Unmark(slot);
    _walk.assign(1, {top, Affine2{}});
    while (!_walk.empty()) {
        Transform& x = *_walk.back().transform;
        _walk.pop_back();
        if (x.WatchCount() != 0)
            for (const auto& component : x.GetSceneObject()->Components())
                if (Collider2D* c = ColliderIn(component)) Pending(c);
        for (Transform* child : x.Children())
            if (child->WatchedInSubtree()) _walk.push_back({child, Affine2{}});
    }
}

void PhysicsScene::FlushPending() {
    // By index: a warning's listener may change another collider meanwhile.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        Collider2D* c = _pending[i];
        c->_pendingIndex = SIZE_MAX;
        Update(c);
        // New values under a stale subtree may reach past its bound.
        if (Transform* top = StaleTopOf(c->GetTransform())) Widen(top->WatchMark() - 1, c->GetTransform());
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

void PhysicsScene::Rebuild(Collider2D* c) {
    _shapeCount -= static_cast<int>(c->_shapes->Count());
    c->_shapes->Clear();
    ShapeBuilder builder(*c->_shapes, c->_world.IsFinite());
    c->Build(c->_world, builder);
    _shapeCount += static_cast<int>(c->_shapes->Count());
    c->_builtWorld = c->_world;
    c->_valuesChanged = false;
    c->_shapesStale = false;
}

void PhysicsScene::Place(Collider2D* c) {
    Vector2 lower, upper;
    const bool any = c->_world.IsFinite() && (c->_shapesStale || c->_shapes->Count() != 0) &&
                     c->Bounds(c->_world, lower, upper);
    const double tx = c->_world.tx, ty = c->_world.ty, slack = Slack(tx, ty);
    const double lx = tx + lower.x - slack, ly = ty + lower.y - slack;
    const double ux = tx + upper.x + slack, uy = ty + upper.y + slack;
    if (!any || !Usable(lx, ly, ux, uy)) return DropBox(c);
    const BoxGrid::Box box{{static_cast<float>(lx), static_cast<float>(ly)},
                           {static_cast<float>(ux), static_cast<float>(uy)}};
    if (c->_proxy < 0) {
        c->_proxy = _grid.Add(box, c);
        ++_boxes;
    } else {
        _grid.Move(c->_proxy, box);
    }
}

void PhysicsScene::DropBox(Collider2D* c) {
    if (c->_proxy < 0) return;
    _grid.Remove(c->_proxy);
    c->_proxy = -1;
    --_boxes;
}

void PhysicsScene::Query(Vector2 point, std::vector<Collider2D*>& out) {
    FlushPending();
    if (!_stale.empty()) {
        _due.clear();
        _staleBounds.Query(point, [&](void* top) { _due.push_back(static_cast<Transform*>(top)); });
        if (_staleEverywhere != 0)
            for (const Stale& s : _stale)
                if (s.bound < 0) _due.push_back(s.top);
        for (Transform* top : _due)
            if (top->WatchMark() != 0) Refresh(top->WatchMark() - 1);
        FlushPending();
    }
    World* world = World::CurrentOrNull();
    if (!world || _boxes == 0) return;
    _near.clear();
    _grid.Query(point, [&](void* c) { _near.push_back(static_cast<Collider2D*>(c)); });
    const std::size_t first = out.size();
    for (Collider2D* c : _near) {
        if (&c->GetSceneObject()->GetWorld() != world || c->IsPendingDestroy() ||
            c->GetSceneObject()->IsPendingDestroy())
            continue;
        // Its box is old, and all of it lies in a stale bound that misses the point.
        if (!_stale.empty() && StaleTopOf(c->GetTransform())) continue;
        if (c->_shapesStale) {
            Rebuild(c);
            Place(c);
        }
        if (c->_shapes->Holds({c->_world.tx, c->_world.ty}, point)) out.push_back(c);
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->_joinOrder < b->_joinOrder; });
}

}  // namespace engine::detail
