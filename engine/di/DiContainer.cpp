/*
 * Keeps a table from types to shared instances, makes those instances on demand and fills their
 * injection points. Binding calls add a Binding record plus a slot for each resolvable contract.
 * Resolve looks up the slot and, while it is empty, has Materialize run the binding's create
 * function, which hands the result to Publish; later lookups use the cached pointer. The calls
 * have an order: bindings first, then CompleteInstallation, which closes the table, then
 * RunInitializePass. Publish also records the creation order, which the destructor walks
 * backwards.
 */
#include "engine/di/DiContainer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/LogText.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// This type gets no slot, so several bindings can carry it without clashing in CheckUnbound.
const std::type_index INITIALIZABLE = typeid(IInitializable);

}  // namespace

DiContainer::DiContainer(World& world) : _world(&world) {
    // The container's own slot has a value but no binding, so code that reads slot.binding has to
    // allow for null.
    _slots.emplace(std::type_index(typeid(DiContainer)), Slot{nullptr, this});
}

DiContainer::DiContainer() : DiContainer(World::Current()) {}

DiContainer::~DiContainer() {
    // Later instances may hold earlier ones, so they go first. Objects are destroyed deferred:
    // the container may go while the world is walking its own destruction lists.
    for (auto it = _created.rbegin(); it != _created.rend(); ++it) {
        Binding& b = **it;
        if (SceneObject* object = b.ownedObject.Get()) _world->Destroy(object);
        if (b.deleteOwned) b.deleteOwned(b.instance);
    }
}

// Bindings sit behind unique_ptr so that their addresses hold while the vector grows: slots and
// _created keep raw pointers to them.
DiContainer::Binding& DiContainer::NewBinding(std::type_index concrete, std::string name, bool isComponent) {
    auto binding = std::make_unique<Binding>();
    binding->concrete = concrete;
    binding->name = std::move(name);
    binding->isComponent = isComponent;
    _bindings.push_back(std::move(binding));
    return *_bindings.back();
}

void DiContainer::CheckUnbound(std::type_index type) const {
    if (type == INITIALIZABLE) return;
    auto it = _slots.find(type);
    if (it == _slots.end()) return;
    std::string holder = it->second.binding ? it->second.binding->name : std::string("the container itself");
    throw DiError(detail::TypeName(type) + " is already bound (to " + holder + ")");
}

// Adds one more type under which the binding resolves. IInitializable is kept as a cast alone, for
// RunInitializePass.
void DiContainer::AddContract(Binding& binding, std::type_index type, Upcast upcast) {
    CheckOpen(binding.name);
    if (type == INITIALIZABLE) {
        binding.initializable = std::move(upcast);
        return;
    }
    CheckUnbound(type);
    binding.contracts.push_back({type, upcast});
    // A contract added when the instance already exists has missed the loop in Publish, so its
    // pointer is cast here; otherwise it stays null until creation.
    Slot slot{&binding, binding.instance ? upcast(binding.instance) : nullptr};
    _slots.emplace(type, slot);
}

void DiContainer::CheckOpen(const std::string& what) const {
    if (_installationComplete)
        throw DiError(what + ": bindings cannot change after the installation is complete");
}

void DiContainer::CompleteInstallation() {
    if (_installationComplete) return;
    // All bindings are checked before this call makes its first instance, so a missing source
    // throws before any NonLazy work has begun.
    for (const auto& b : _bindings)
        if (!b->create) throw DiError(b->unsetReason);
    // Set before creation starts, so a constructor that tries to add a binding gets a DiError.
    _installationComplete = true;
    for (const auto& b : _bindings)
        if (b->nonLazy) Materialize(*b);
}

// Makes the instance visible to Resolve. Once this has run, a dependency that asks for the same
// binding during injection gets the pointer instead of the circular dependency error.
void DiContainer::Publish(Binding& binding, void* instance, Component* component) {
    binding.instance = instance;
    binding.component = component;
    binding.creating = false;
    // Each contract keeps its own cast pointer, because a base class may sit at a different
    // address than the concrete object.
    for (const auto& contract : binding.contracts)
        _slots.at(contract.type).cached = contract.upcast(instance);
    _created.push_back(&binding);
}

// Runs create at most once at a time for a binding. If A's constructor needs B and B's constructor
// needs A, the second request for A finds no instance but creating set, and throws.
void DiContainer::Materialize(Binding& binding) {
    if (binding.instance) return;
    if (binding.creating)
        throw DiError("Circular dependency: " + binding.name + " was needed while it was being made");
    if (!binding.create) throw DiError(binding.unsetReason);
    binding.creating = true;
    try {
        binding.create(*this, binding);
    } catch (...) {
        // Cleared so that a later Resolve can try again rather than report a false cycle.
        binding.creating = false;
        throw;
    }
    binding.creating = false;
}

void* DiContainer::Resolve(std::type_index type) {
    auto it = _slots.find(type);
    if (it == _slots.end()) return Unavailable(type, nullptr);
    // The reference survives nested resolves in Materialize, since unordered_map does not move its
    // elements when it grows.
    Slot& slot = it->second;
    if (!slot.cached) Materialize(*slot.binding);
    // The cached pointer stays set after a component is destroyed, so the handle has to be asked
    // before it is returned.
    if (slot.binding && slot.binding->isComponent && !slot.binding->component)
        return Unavailable(type, slot.binding);
    return slot.cached;
}

// Logs why a lookup gives null: with `destroyed` set the instance is gone, otherwise the type has
// no slot.
void* DiContainer::Unavailable(std::type_index type, const Binding* destroyed) {
    std::string text;
    if (destroyed)
        text = "The " + destroyed->name + " bound to " + detail::TypeName(type) + " was destroyed";
    else if (type == INITIALIZABLE)
        text =
            "engine::IInitializable cannot be resolved: the initialise pass calls every object bound with it";
    else
        text = "Nothing is bound to " + detail::TypeName(type);
    if (!_injecting.empty()) text += " (injecting " + _injecting + ")";
    Log::Error(text);
    return nullptr;
}

void DiContainer::InjectPoint(std::string site, const std::function<void()>& inject) {
    // Restored on the way out, also by an exception: injection nests when it makes a lazy service.
    struct Restore {
        std::string& slot;
        std::string saved;
        ~Restore() { slot = std::move(saved); }
    } restore{_injecting, std::exchange(_injecting, std::move(site))};
    inject();
}

void DiContainer::Inject(Component& component) {
    // The parent links run from the class up to its root, so the list is reversed to start with
    // the ancestors.
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* info = &component.GetClass(); info; info = info->parent) chain.push_back(info);
    std::reverse(chain.begin(), chain.end());
    Handle<Component> alive(&component);
    for (const ClassInfo* info : chain)
        for (const InjectionInfo& point : info->injectedFields)
            InjectPoint("field '" + point.name + "' of " + component.DebugName(),
                        [&] { point.inject(&component, *this); });
    for (const ClassInfo* info : chain)
        for (const InjectionInfo& point : info->injectedMethods) {
            // Checked before each method because even the site text below reads the component.
            if (!alive) return;  // a Construct may destroy what it belongs to
            InjectPoint("method '" + point.name + "' of " + component.DebugName(),
                        [&] { point.inject(&component, *this); });
        }
}

// Injects the components present at the start; ones added by a Construct along the way are not in
// the list, and handles that have gone null are skipped.
void DiContainer::InjectTree(SceneObject& root) {
    // Handles first: a Construct may add or destroy components.
    std::vector<Handle<Component>> components;
    root.VisitTree([&](SceneObject& object) {
        for (const auto& c : object.Components())
            if (!c->IsPendingDestroy()) components.emplace_back(c.get());
    });
    for (const Handle<Component>& handle : components)
        if (Component* c = handle.Get()) Inject(*c);
}

SceneObject* DiContainer::CopyDormant(SceneObject& original, SceneObject* parent) {
    return _world->Instantiate(original, parent, false);
}

// Copy, inject, wake, in this order: waking first would run component code before its services are
// filled in.
SceneObject* DiContainer::InstantiateTemplate(SceneObject& original, SceneObject* parent) {
    SceneObject* copy = CopyDormant(original, parent);
    try {
        InjectTree(*copy);
    } catch (...) {
        // Never woken, so it goes without notifications.
        _world->DestroyImmediate(copy);
        throw;
    }
    _world->Wake(*copy);
    return copy;
}

void DiContainer::RunInitializePass() {
    if (!_installationComplete) throw DiError("The initialise pass runs after the installation is complete");
    if (_initializePassDone) return;
    // Set before the loop, so a nested call from an Initialize returns at once.
    _initializePassDone = true;
    // Index loop: an Initialize may resolve lazy services, which never adds bindings, but stay safe.
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        Binding& b = *_bindings[i];
        if (!b.initializable) continue;
        try {
            // A lazy binding that carries IInitializable is made here if nobody resolved it
            // earlier; a failure to make it is logged like a failing Initialize.
            Materialize(b);
            if (b.isComponent && !b.component) {
                Log::Error("Initialize of " + b.name + " skipped: the instance was destroyed");
                continue;
            }
            // The stored cast turns the concrete pointer into an IInitializable pointer first;
            // casting b.instance directly could give a wrong address under multiple inheritance.
            static_cast<IInitializable*>(b.initializable(b.instance))->Initialize();
        } catch (const std::exception& e) {
            Log::Error("Initialize of " + b.name + " failed: " + LogText::Quote(e.what(), 2000));
        }
    }
}

std::vector<DiBindingInfo> DiContainer::Bindings() const {
    std::vector<DiBindingInfo> out;
    out.reserve(_bindings.size());
    for (const auto& b : _bindings) {
        DiBindingInfo info;
        info.concrete = b->concrete;
        for (const auto& contract : b->contracts) info.contracts.push_back(contract.type);
        info.initializable = static_cast<bool>(b->initializable);
        info.source = b->source;
        info.nonLazy = b->nonLazy;
        // Tells that an instance was made; unlike HasInstance it does not ask whether a component
        // is still alive.
        info.created = b->instance != nullptr;
        out.push_back(std::move(info));
    }
    return out;
}

}  // namespace engine
