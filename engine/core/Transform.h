#pragma once
// Placement of a scene object: position, rotation about the view axis (degrees) and scale, local
// to the parent; world values are derived through the parent chain. Children keep their order.
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject* owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject* GetSceneObject() const { return _owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }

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

private:
    friend class SceneObject;
    friend class World;
    void AttachTo(Transform* parent);  // hierarchy only, no placement change

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    float _localRotation = 0;
    Vector3 _localScale = Vector3::One();
};

}  // namespace engine
