#pragma once
// A node of the scene: name, tag, layer, active state, a transform and components. Created and
// destroyed through the World; everything else refers to it through Handle<SceneObject>.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;

namespace detail {
// Component.h includes this header at its end, so Component is whole wherever a lookup below is
// used but not here; naming it through the lookup's own parameter waits for that point.
template <class>
struct ComponentOf {
    using type = Component;
};
}  // namespace detail

class World;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    SceneObject* Parent() const;
    World& GetWorld() const { return *_world; }
    Handle<SceneObject> GetHandle() { return Handle<SceneObject>(this); }
    // The designer's name as a log line may hold it.
    std::string DebugName() const override;

    // A template (an asset loaded from a template file) is never woken or updated; it is copied.
    bool IsTemplate() const { return _isTemplate; }
    bool IsPendingDestroy() const { return _pendingDestroy; }
    bool IsPersistent() const { return _persistent; }

    Component* AddComponent(const ClassInfo& info);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticClass()));
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Lookups skip components that are being destroyed. T may be any base class or interface.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Itself first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Itself first, then its parent and so on up to the root.
    template <class T>
    T* GetComponentInParent() const;

    // Calls the bindable operation `operation` on every component of this object and of all its
    // descendants (active or not) that has it. Logs an error when `requireReceiver` and none had it.
    void BroadcastMessage(std::string_view operation, const CallArgument& arg = {}, bool requireReceiver = false);
    // The same, for this object's components only.
    void SendMessage(std::string_view operation, const CallArgument& arg = {}, bool requireReceiver = false);

    // Visits this object and its descendants depth first, parents before children.
    void VisitTree(const std::function<void(SceneObject&)>& visit);

private:
    friend class World;
    friend class Transform;
    SceneObject(World& world, std::string name);

    void ReparentTo(Transform* parent, const std::function<void()>& fixPlacement);
    void RefreshActiveInHierarchy();
    int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);
    // A component that is there and not waiting for its destruction (Component through C, as below).
    template <class C = Component>
    static bool IsAlive(const C* c) {
        return c && !c->IsPendingDestroy();
    }
    // `c` as a T, or null: by its class table when T is a reflected class of its own (a failed
    // dynamic_cast compares type names as strings), by dynamic_cast for interfaces.
    template <class T>
    static T* As(typename detail::ComponentOf<T>::type* c);

    World* _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _isTemplate = false;
    bool _pendingDestroy = false;
    bool _persistent = false;
    bool _awakeAllowed = true;  // false while a scene or a clone is still being built
    std::size_t _worldIndex = 0;  // position in the world's object list
    Transform _transform{this};
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* SceneObject::As(typename detail::ComponentOf<T>::type* c) {
    if constexpr (requires { typename T::ReflectedSelf; }) {
        if constexpr (std::is_same_v<typename T::ReflectedSelf, T>)
            return c->GetClass().IsA(T::StaticClass()) ? static_cast<T*>(c) : nullptr;
    }
    return dynamic_cast<T*>(c);
}

template <class T>
T* SceneObject::GetComponent() const {
    using C = typename detail::ComponentOf<T>::type;
    for (const auto& c : _components)
        if (C* p = c.get(); IsAlive<C>(p))
            if (T* t = As<T>(p)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    using C = typename detail::ComponentOf<T>::type;
    for (const auto& c : _components)
        if (C* p = c.get(); IsAlive<C>(p))
            if (T* t = As<T>(p)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children())
        if (T* t = child->GetSceneObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : _transform.Children())
        for (T* t : child->GetSceneObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (T* found = t->GetSceneObject()->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine
