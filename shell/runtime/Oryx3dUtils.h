#pragma once
// Component lookups by base class or interface, and the bounding box of an object tree.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "shell/runtime/Bounds.h"

namespace shell {

class Oryx3dUtils {
public:
    // The first / every component of the object that is a T (a base class or an interface).
    template <class T>
    static T* FindFirstComponentOfBaseTypeInObject(const engine::SceneObject& object) {
        return object.GetComponent<T>();
    }
    template <class T>
    static std::vector<T*> FindComponentsOfBaseTypeInObject(const engine::SceneObject& object) {
        return object.GetComponents<T>();
    }

    // The component implementing T on the object (or on the component's object); null when there
    // is none or no object is given.
    template <class T>
    static T* GetInterfaceComponent(const engine::SceneObject* object) {
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetInterfaceComponent(const engine::Component* component) {
        return component ? GetInterfaceComponent<T>(component->GetSceneObject()) : nullptr;
    }

    // Every component of the world's active objects that implements T, each once, in scene order.
    template <class T>
    static std::vector<T*> FindObjectsOfInterface(const engine::World& world) {
        return world.FindObjectsOfType<T>();
    }
    template <class T>
    static std::vector<T*> FindObjectsOfInterface() {
        return FindObjectsOfInterface<T>(engine::World::Current());
    }

    // The renderer bounds of one object, or nothing when it draws nothing. There is no renderer
    // component yet, so callers say how their objects are drawn.
    using RendererBounds = std::function<std::optional<Bounds>(const engine::SceneObject&)>;
    // The object's renderer bounds (a zero-size box at its world position when it has none),
    // grown by the renderer bounds of every descendant, depth first.
    static Bounds GetBoundsOfObjectWithItsChildren(const engine::SceneObject& object,
                                                   const RendererBounds& rendererBounds);
};

}  // namespace shell
