#pragma once
// Placement of a scene object: position, rotation about the view axis (degrees) and scale, local
// to the parent; world values are derived through the parent chain. Children keep their order.
//
// Systems that keep world data derived from placements (the 2D colliders) watch the transforms
// they follow instead of comparing placements on every use: every change of the placement of a
// transform with a watch on it or below it (a setter, a new parent) is reported at once through
// PlacementChanged, after the change. A change of a transform changes the world placement of its
// whole subtree. Transforms with nothing watched below them report nothing. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject* owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    SceneObject* GetSceneObject() const { return _owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        Changed();
    }
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) {
        _localRotation = degrees;
        Changed();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Changed();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    float Rotation() const;
    void SetRotation(float degrees);
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const { return _parent; }
    // Moves the object under `parent` (null: to the root). With worldPositionStays the world
    // placement is kept by adjusting the local one; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;  // true for itself, too
    Transform* Root();

    // Placement watching (see the top of this file). Each Watch is undone by one Unwatch.
    void Watch();
    void Unwatch();
    // Watches on this transform itself (not its descendants).
    int WatchCount() const { return static_cast<int>(_watches); }
    // Whether this transform or a descendant is watched: its changes are reported.
    bool WatchedInSubtree() const { return _watchesBelow != 0; }
    // Raised with a transform, after its placement changed, while it is watched in its subtree.
    static Event<Transform&>& PlacementChanged();
    // Raised with a watched transform as it is destroyed, before its watches end.
    static Event<Transform&>& WatchedDestroyed();
    // A number the one who watches keeps on the transform (0 until set): what it knows of it,
    // without a lookup on every change.
    std::uint32_t WatchMark() const { return _watchMark; }
    void SetWatchMark(std::uint32_t mark) { _watchMark = mark; }

private:
    friend class SceneObject;
    friend class World;
    void AttachTo(Transform* parent);  // hierarchy only, no placement change
    void Changed() {
        if (_watchesBelow != 0) PlacementChanged().Invoke(*this);
    }
    // Adds `count` to the watches below this transform and each ancestor.
    void CountWatchesUp(std::int64_t count);

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    float _localRotation = 0;
    Vector3 _localScale = Vector3::One();
    std::uint32_t _watches = 0;       // on this transform
    std::uint32_t _watchesBelow = 0;  // on this transform and its descendants
    std::uint32_t _watchMark = 0;
};

}  // namespace engine
