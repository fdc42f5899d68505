#pragma once
// Base of every scene component. The world delivers, in this order:
//   Awake      once, when the object is first active in the hierarchy (at load, at AddComponent,
//              or when activated later);
//   OnEnable   right after Awake, and whenever the component or its object becomes enabled/active;
//   Start      once, before the component's first Update (the next frame's update phase);
//   Update     every frame, for enabled components of active objects (only if the class overrides it);
//   LateUpdate every frame after all Updates and the routines (only if overridden);
//   OnDisable  when the component or its object stops being enabled/active, and before OnDestroy;
//   OnDestroy  once, at the end of the frame in which it was destroyed (only if it had woken).
// A component destroyed during a frame gets no further calls in that frame but OnDisable/OnDestroy.
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
template <class T>
class ClassBuilder;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    static const ClassInfo& StaticClass();
    virtual const ClassInfo& GetClass() const { return StaticClass(); }

    SceneObject* GetSceneObject() const { return _object; }
    Transform& GetTransform() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return _awoken; }
    bool IsPendingDestroy() const { return _pendingDestroy; }
    Handle<Component> GetHandle() { return Handle<Component>(this); }
    std::string DebugName() const override;

    template <class T>
    T* GetComponent() const;

    // Fails (logs an error, returns a null handle) when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Calls the bindable operation `name` (no argument or one) when the class has it.
    bool Invoke(std::string_view name, const CallArgument& arg = {});

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;
    friend class RoutineScheduler;
    static void Reflect(ClassBuilder<Component>&) {}

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableDelivered = false;  // OnEnable was called and not yet matched by OnDisable
    bool _pendingDestroy = false;
    bool _queuedForStart = false;
    int _routineCount = 0;
    std::size_t _updateSlot = SIZE_MAX;
    std::size_t _lateUpdateSlot = SIZE_MAX;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

template <class T>
T* engine::Component::GetComponent() const {
    return _object ? _object->GetComponent<T>() : nullptr;
}
