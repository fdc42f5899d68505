/*
 * Connects a component to its object, its world and its class table. Enabling and disabling go
 * through the world, which delivers the callbacks; routines go to the world's scheduler, named by
 * their owning component; operations are looked up by name in the class table.
 */
#include "engine/core/Component.h"

#include "engine/core/LogText.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() = default;

// This table has no parent, so every walk up a class chain that reaches it ends here.
const ClassInfo& Component::StaticClass() {
    static const ClassInfo info = [] {
        ClassInfo i;
        i.name = "Component";
        return i;
    }();
    return info;
}

// Valid only while the component belongs to an object.
Transform& Component::GetTransform() const { return _object->GetTransform(); }

std::string Component::DebugName() const {
    return GetClass().name + " on object '" + (_object ? LogText::Quote(_object->Name()) : std::string("?")) + "'";
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _object && _object->ActiveInHierarchy() && !_pendingDestroy;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Until the component is awake on an active object, only the flag changes and no callback is
    // delivered.
    if (!_object || !_awoken || !_object->ActiveInHierarchy() || _pendingDestroy) return;
    World& world = _object->GetWorld();
    // _enableDelivered keeps the callbacks paired: no second OnEnable without an OnDisable between
    // them.
    if (enabled && !_enableDelivered) world.DeliverEnable(this);
    if (!enabled && _enableDelivered) world.DeliverDisable(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_object || !_object->ActiveInHierarchy() || _object->IsTemplate()) {
        Log::Error("Routine couldn't be started because the object '" + (_object ? LogText::Quote(_object->Name()) : std::string()) +
                   "' is inactive!");
        return {};
    }
    World& world = _object->GetWorld();
    return world.Routines().Start(this, std::move(routine), world.GetTime());
}

void Component::StopRoutine(RoutineHandle handle) {
    if (_object) _object->GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (_object) _object->GetWorld().Routines().StopAllOf(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return _object && _object->GetWorld().Routines().IsRunning(handle);
}

bool Component::Invoke(std::string_view name, const CallArgument& arg) {
    const OperationInfo* op = GetClass().FindOperation(name);
    // False means only that the name is unknown. An argument of the wrong type still runs the
    // operation with a default: text given to an int operation arrives as 0.
    if (!op) return false;
    op->invoke(this, arg);
    return true;
}

}  // namespace engine
