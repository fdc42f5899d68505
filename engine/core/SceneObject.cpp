/*
 * Keeps a node's active state, its place in the tree and its component list, and passes named
 * operations to components. Each object holds its own flag and a cached result that also counts
 * its ancestors; toggling or reparenting recomputes that cache from the object downwards. The
 * World is told of changes in activation, parent and components, while messages go straight to the
 * components.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/LogText.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

std::string SceneObject::DebugName() const { return "object '" + LogText::Quote(_name) + "'"; }

SceneObject::SceneObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

// Components go in reverse order of addition, so one being destroyed can still find those added
// before it; a vector's own destructor promises no order.
SceneObject::~SceneObject() {
    while (!_components.empty()) _components.pop_back();
}

SceneObject* SceneObject::Parent() const {
    return _transform.Parent() ? _transform.Parent()->GetSceneObject() : nullptr;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

// Relies on the parent's cached flag being current, hence the top-down recursion. With the parent
// off, a child whose own flag is true gets true && false = false. The new value is stored before
// delivery, so handlers read the updated state.
void SceneObject::RefreshActiveInHierarchy() {
    SceneObject* parent = Parent();
    bool now = _activeSelf && (parent ? parent->_activeInHierarchy : true);
    if (now != _activeInHierarchy) {
        _activeInHierarchy = now;
        _world->DeliverActivation(*this, now);
    }
    // Children copy the list: a notification may reparent or destroy.
    std::vector<Transform*> children = _transform.Children();
    for (Transform* child : children) child->GetSceneObject()->RefreshActiveInHierarchy();
}

void SceneObject::ReparentTo(Transform* parent, const std::function<void()>& fixPlacement) {
    // Must be read before AttachTo replaces the parent.
    bool wasRoot = _transform.Parent() == nullptr;
    _transform.AttachTo(parent);
    if (fixPlacement) fixPlacement();
    _world->OnReparented(this, wasRoot, parent == nullptr);
    RefreshActiveInHierarchy();
}

int SceneObject::RootSiblingIndex() const { return _world->RootIndex(this); }
void SceneObject::SetRootSiblingIndex(int index) { _world->SetRootIndex(this, index); }

Component* SceneObject::AddComponent(const ClassInfo& info) {
    if (!info.create) {
        Log::Error("Cannot add a component of class " + info.name + " to object '" + LogText::Quote(_name) +
                   "': the class is abstract or not constructible");
        return nullptr;
    }
    std::unique_ptr<Component> c = info.create();
    Component* raw = c.get();
    // The owner is set before the world hears of the component.
    raw->_object = this;
    _components.push_back(std::move(c));
    _world->OnComponentAdded(raw);
    return raw;
}

void SceneObject::BroadcastMessage(std::string_view operation, const CallArgument& arg, bool requireReceiver) {
    bool received = false;
    VisitTree([&](SceneObject& o) {
        // Index loop: a receiver may add components.
        for (std::size_t i = 0; i < o._components.size(); ++i) {
            Component* c = o._components[i].get();
            // A successful call does not end the loop; later components still get the operation.
            if (IsAlive(c) && c->Invoke(operation, arg)) received = true;
        }
    });
    if (requireReceiver && !received)
        Log::Error("BroadcastMessage " + LogText::Quote(operation) + " has no receiver!");
}

void SceneObject::SendMessage(std::string_view operation, const CallArgument& arg, bool requireReceiver) {
    bool received = false;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (IsAlive(c) && c->Invoke(operation, arg)) received = true;
    }
    if (requireReceiver && !received) Log::Error("SendMessage " + LogText::Quote(operation) + " has no receiver!");
}

// Children are gathered after the visit, so ones it adds are included. Handles let the walk skip
// objects destroyed meanwhile: if visiting B destroys its sibling C, C's handle tests false.
void SceneObject::VisitTree(const std::function<void(SceneObject&)>& visit) {
    Handle<SceneObject> self(this);
    visit(*this);
    if (!self) return;
    std::vector<Handle<SceneObject>> children;
    for (Transform* t : _transform.Children()) children.emplace_back(t->GetSceneObject());
    for (auto& child : children)
        if (child) child->VisitTree(visit);
}

}  // namespace engine
