#pragma once
// The broad and narrow phase of the 2D point queries, the same in the Box2D and the web builds
// (they differ only in the shapes, BuiltShapes). Each enabled collider has one box in a grid of
// boxes and its own shapes; a query looks only at the boxes at the point and tests their shapes.
//
// Nothing is compared per query, and a change costs a query nothing unless it happened near the
// point. Colliders report changed values (their setters and the class table); those are brought up
// to date at the next query. Transforms report each change of placement at once (Transform::
// PlacementChanged): the topmost changed transform of a subtree is kept as stale with the box its
// subtree's colliders fill in the top's own space; its bound is that box through the top's world
// map, so a move, turn or scale of the top itself moves the bound without a look at the subtree. A query brings up to date only the stale subtrees whose bounds hold the point; a
// collider under any other stale subtree is neither reported from its old box nor missed, since it
// lies wholly in that subtree's bound. A move keeps the shapes; a turn or scale only re-boxes the
// collider and marks its shapes stale, and they are rebuilt when a query comes near it. Main thread
// only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene2d/internal/Affine2.h"
#include "engine/scene2d/internal/BoxGrid.h"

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
    // Appends every collider of the current world whose shape holds the point, in the order the
    // colliders joined.
    void Query(Vector2 point, std::vector<Collider2D*>& out);

    std::size_t ColliderCount() const { return _colliders.size(); }
    // Colliders with a box in the grid, and the shapes built for them.
    int BoxCount() const { return _boxes; }
    int ShapeCount() const { return _shapeCount; }
    // Changed subtrees not yet brought up to date.
    std::size_t StaleSubtreeCount() const { return _stale.size(); }

private:
    // A box in some space; empty while lower > upper.
    struct Box {
        double lowerX = 1, lowerY = 1, upperX = -1, upperY = -1;
        bool Empty() const { return lowerX > upperX; }
        void Add(const Box& o);
        bool operator==(const Box&) const = default;
    };
    // Where the shapes of a subtree lie, in some space: outlines that a map takes point by point
    // in `outlines`; circles, which stay round, centred in `centres`, none wider than `radius`.
    struct Extent {
        Box outlines, centres;
        double radius = 0;
        bool unbounded = false;
        void Add(const Extent& o);
        bool operator==(const Extent&) const = default;
    };
    // A changed subtree: no ancestor of `top` is stale, and every collider below it lies in
    // `extent`, in top's own space.
    struct Stale {
        Transform* top;
        Extent extent;
        int bound;  // in _staleBounds; -1 while the bound is not usable: looked at by every query
    };
    struct WalkStep {
        Transform* transform;
        Affine2 map;  // from the transform's space to the space the extent is measured in
    };

    PhysicsScene();
    void PlacementChanged(Transform& t);
    void MarkStale(Transform& top);
    void Widen(std::size_t slot, Transform& moved);
    void PlaceBound(std::size_t slot);
    void Unmark(std::size_t slot);
    // The box the shapes of the colliders below `start` fill in the space that `map` leads to;
    // unbounded when a value is not finite. Descendants that are stale themselves are unmarked
    // when `absorb`.
    Extent ExtentBelow(Transform& start, const Affine2& map, bool absorb);
    // Lists every collider below the stale top as pending and unmarks it.
    void Refresh(std::size_t slot);
    static Transform* StaleTopOf(Transform& t);
    void FlushPending();
    void Update(Collider2D* collider);
    void Rebuild(Collider2D* collider);
    void Place(Collider2D* collider);
    void DropBox(Collider2D* collider);

    BoxGrid _grid;         // a box per collider
    BoxGrid _staleBounds;  // a box around each stale subtree's bound
    std::vector<Collider2D*> _colliders;
    std::vector<Collider2D*> _pending;  // each once; the collider knows its place
    std::vector<Stale> _stale;          // each top's watch mark is its place + 1
    int _staleEverywhere = 0;           // stale subtrees without a usable bound
    std::vector<WalkStep> _walk;        // scratch of ExtentBelow and Refresh
    std::vector<Transform*> _due;       // scratch of Query
    std::vector<Collider2D*> _near;     // scratch of Query
    std::uint64_t _joins = 0;
    int _boxes = 0;
    int _shapeCount = 0;
};

}  // namespace detail
}  // namespace engine
