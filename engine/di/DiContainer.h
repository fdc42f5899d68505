#pragma once
// Single-instance service bindings, their creation and injection. One container per scene (made
// by the scene's SceneContext) or per test. Main thread only.
//
//   Binding    c.Bind<AppConfigProvider>().AsSelfAndInterfaces<IAppConfigProvider>().NonLazy();
//              c.Bind<IMainThreadExecutor>().To<OryxMainThreadDispatcher>().FromNewComponentOnNewObject();
//              c.BindInterfacesAndSelfTo<Ads, IAds, IAdsDebug>().FromTemplateCopy(adsTemplate).NonLazy();
//              c.BindInterfacesTo<Installer, IInitializable>().FromInstance(this);
//              Every contract of a binding resolves to the same instance, cast to that contract.
//   Creation   FromNew (plain classes, and their default), FromInstance (not owned, not injected
//              when it is a component: the scene or template pass does that), FromTemplateCopy,
//              FromNewComponentOnNewObject (a component class must name one of the last three).
//   Lifetime   on first Resolve, or by CompleteInstallation for NonLazy bindings, in binding order.
//              An instance can be resolved from the moment it exists, before its own injection,
//              so services may refer to each other through injected fields and methods.
//   Injection  components: the Inject / InjectMethod points of their class tables, ancestors first,
//              all fields before all methods; plain classes: InjectionBuilder.h. The container
//              itself is bound as DiContainer.
//   Initialise RunInitializePass calls Initialize once on every binding with IInitializable.
//   Errors     configuration mistakes (a type bound twice, a missing template, a component class
//              with no way to make it) throw DiError; resolving an unbound type logs an error naming
//              the type and the point being injected and gives null (the ServiceResolver contract).
//   Teardown   the container deletes the plain objects it made and destroys (deferred) the objects
//              it made; components must not use a plain service from OnDestroy after the container
//              went (a SceneContext keeps its container until the next scene is built).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/di/DiBindingInfo.h"
#include "engine/di/DiError.h"
#include "engine/di/IInitializable.h"
#include "engine/di/InjectionBuilder.h"
#include "engine/di/internal/TypeName.h"

namespace engine {

template <class C>
class DiBinder;

class DiContainer final : public ServiceResolver {
public:
    explicit DiContainer(World& world);
    // On World::Current().
    DiContainer();
    ~DiContainer() override;
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    // C bound to itself; chain AsSelfAndInterfaces, To, a From... and NonLazy.
    template <class C>
    DiBinder<C> Bind();
    template <class C, class... Interfaces>
    DiBinder<C> BindInterfacesAndSelfTo();
    // Only the interfaces resolve; C itself stays unbound.
    template <class C, class... Interfaces>
    DiBinder<C> BindInterfacesTo();

    // Checks that every binding can be made, then makes the NonLazy ones in binding order.
    // Throws DiError (or what a constructor threw); no bindings may be added afterwards.
    void CompleteInstallation();
    bool IsInstallationComplete() const { return _installationComplete; }

    // The instance bound to `type`, made on first use; null with an error when unbound.
    void* Resolve(std::type_index type) override;
    template <class T>
    T* Resolve() {
        return static_cast<T*>(Resolve(std::type_index(typeid(T))));
    }
    // Null without an error when T is unbound.
    template <class T>
    T* TryResolve() {
        return IsBound<T>() ? Resolve<T>() : nullptr;
    }
    template <class T>
    bool IsBound() const {
        return _slots.count(std::type_index(typeid(T))) != 0;
    }
    // True once T's instance exists (and, for a component, is still alive).
    template <class T>
    bool HasInstance() const;

    // Fills the injection points of a component, or of a plain object (InjectionBuilder.h).
    void Inject(Component& component);
    template <class T>
    void Inject(T& object);
    // Every component of the tree, inactive ones included.
    void InjectTree(SceneObject& root);
    // A copy of `original` whose components are all injected before any of them wakes.
    SceneObject* InstantiateTemplate(SceneObject& original, SceneObject* parent = nullptr);

    // Once, after CompleteInstallation; an Initialize that throws is logged and the pass goes on.
    void RunInitializePass();
    bool HasRunInitializePass() const { return _initializePassDone; }

    // In binding order (the container's own binding is not listed).
    std::vector<DiBindingInfo> Bindings() const;
    World& GetWorld() const { return *_world; }

private:
    template <class C>
    friend class DiBinder;
    using Upcast = std::function<void*(void*)>;  // concrete pointer -> contract pointer
    struct Contract {
        std::type_index type;
        Upcast upcast;
    };
    struct Binding {
        std::type_index concrete = typeid(void);
        std::string name;  // the concrete class, for messages
        bool isComponent = false;
        std::vector<Contract> contracts;
        Upcast initializable;  // set when IInitializable is one of the contracts
        DiSource source = DiSource::Unset;
        bool sourceIsDefault = false;
        std::string unsetReason;                             // why it cannot be made while Unset
        std::function<void(DiContainer&, Binding&)> create;  // makes the instance and calls Publish
        bool nonLazy = false;
        bool creating = false;
        void* instance = nullptr;                 // the concrete object
        Handle<Component> component;              // component instances: null once destroyed
        Handle<SceneObject> ownedObject;          // an object the container made for it
        std::function<void(void*)> deleteOwned;   // plain objects the container made
    };
    struct Slot {
        Binding* binding = nullptr;  // null for the container's own entry
        void* cached = nullptr;      // the instance cast to the slot's type, once made
    };
    Binding& NewBinding(std::type_index concrete, std::string name, bool isComponent);
    void AddContract(Binding& binding, std::type_index type, Upcast upcast);
    void CheckUnbound(std::type_index type) const;
    void CheckOpen(const std::string& what) const;
    void Publish(Binding& binding, void* instance, Component* component);
    void Materialize(Binding& binding);
    void* Unavailable(std::type_index type, const Binding* destroyed);
    void InjectPoint(std::string site, const std::function<void()>& inject);
    SceneObject* CopyDormant(SceneObject& original, SceneObject* parent);

    template <class C>
    static std::string NameOf() {
        if constexpr (std::is_base_of_v<Component, C>)
            return C::StaticClass().name;
        else
            return detail::TypeName(std::type_index(typeid(C)));
    }

    World* _world;
    std::vector<std::unique_ptr<Binding>> _bindings;
    std::unordered_map<std::type_index, Slot> _slots;
    std::vector<Binding*> _created;  // in creation order, for teardown in reverse
    std::string _injecting;          // the point being injected, for messages
    bool _installationComplete = false;
    bool _initializePassDone = false;
};

namespace detail {
template <class To, class From>
void* UpcastFrom(void* p) {
    return static_cast<To*>(static_cast<From*>(p));
}
}  // namespace detail

// The fluent side of one binding; returned by DiContainer::Bind and friends.
template <class C>
class DiBinder {
public:
    // Adds C itself (when it is not yet a contract) and each interface.
    template <class... Interfaces>
    DiBinder& AsSelfAndInterfaces() {
        if (!HasContract(std::type_index(typeid(C))))
            _container->AddContract(*_binding, typeid(C), &detail::UpcastFrom<C, C>);
        (AddInterface<Interfaces>(), ...);
        return *this;
    }

    // The contracts bound so far are implemented by Impl; comes before the From... choice.
    template <class Impl>
    DiBinder<Impl> To() {
        static_assert(std::is_base_of_v<C, Impl>, "To<Impl>: Impl must derive from the bound type");
        if (_binding->source != DiSource::Unset && !_binding->sourceIsDefault)
            throw DiError(_binding->name + ": To<" + DiContainer::NameOf<Impl>() +
                          "> must come before the choice of creation");
        for (auto& contract : _binding->contracts)
            contract.upcast = [old = contract.upcast](void* p) { return old(static_cast<C*>(static_cast<Impl*>(p))); };
        if (_binding->initializable)
            _binding->initializable = [old = _binding->initializable](void* p) {
                return old(static_cast<C*>(static_cast<Impl*>(p)));
            };
        _binding->concrete = typeid(Impl);
        _binding->name = DiContainer::NameOf<Impl>();
        _binding->isComponent = std::is_base_of_v<Component, Impl>;
        DiBinder<Impl> next(*_container, *_binding);
        next.SetDefaultSource();
        return next;
    }

    // A new C owned by the container, injected through InjectionBuilder<C>.
    DiBinder& FromNew() {
        static_assert(!std::is_base_of_v<Component, C>,
                      "components are made FromNewComponentOnNewObject or FromTemplateCopy");
        static_assert(!std::is_abstract_v<C> && std::is_default_constructible_v<C>,
                      "FromNew needs a concrete, default-constructible class");
        SetSource(DiSource::New, [](DiContainer& container, DiContainer::Binding& b) {
            C* object = new C();
            b.deleteOwned = [](void* p) { delete static_cast<C*>(p); };
            container.Publish(b, object, nullptr);
            container.Inject(*object);
        });
        return *this;
    }

    // An existing object; the container does not own it. A plain object is injected when the
    // binding is first resolved; a component is not (the scene or template pass injects it).
    DiBinder& FromInstance(C* instance) {
        if (!instance) throw DiError("Cannot bind " + _binding->name + " to a null instance");
        if constexpr (std::is_base_of_v<Component, C>) {
            Handle<Component> handle(instance);
            SetSource(DiSource::Instance, [handle](DiContainer& container, DiContainer::Binding& b) {
                Component* component = handle.Get();
                if (!component)
                    throw DiError("The " + b.name + " instance bound to the container was destroyed");
                container.Publish(b, static_cast<C*>(component), component);
            });
        } else {
            SetSource(DiSource::Instance, [instance](DiContainer& container, DiContainer::Binding& b) {
                container.Publish(b, instance, nullptr);
                container.Inject(*instance);
            });
        }
        return *this;
    }

    // The C component (root first, then children) of a live copy of `templateRoot`. A null
    // template throws here; a destroyed one, or one without a C, throws when the copy is made.
    DiBinder& FromTemplateCopy(SceneObject* templateRoot) {
        static_assert(std::is_base_of_v<Component, C>, "FromTemplateCopy binds a component class");
        if (!templateRoot)
            throw DiError("Cannot bind " + _binding->name + " from a template copy: the template is missing");
        Handle<SceneObject> source(templateRoot);
        std::string templateName = templateRoot->Name();
        SetSource(DiSource::TemplateCopy, [source, templateName](DiContainer& container, DiContainer::Binding& b) {
            SceneObject* original = source.Get();
            if (!original)
                throw DiError("Cannot make " + b.name + ": its template '" + templateName + "' was destroyed");
            SceneObject* copy = container.CopyDormant(*original, nullptr);
            C* component = copy->GetComponentInChildren<C>(true);
            if (!component) {
                container._world->DestroyImmediate(copy);
                throw DiError("Cannot make " + b.name + ": template '" + templateName + "' has no " + b.name +
                              " component");
            }
            b.ownedObject = copy;
            container.Publish(b, component, component);
            container.InjectTree(*copy);
            container._world->Wake(*copy);
        });
        return *this;
    }

    // A new object named after the class, carrying a new C, injected before it wakes.
    DiBinder& FromNewComponentOnNewObject() {
        static_assert(std::is_base_of_v<Component, C> && !std::is_abstract_v<C>,
                      "FromNewComponentOnNewObject binds a concrete component class");
        SetSource(DiSource::NewComponentOnNewObject, [](DiContainer& container, DiContainer::Binding& b) {
            const ClassInfo& info = C::StaticClass();
            SceneObject* object = container._world->CreateDormantObject(info.name, nullptr, false);
            b.ownedObject = object;
            // A class that forgot ENGINE_CLASS would be made as its parent.
            C* component = dynamic_cast<C*>(object->AddComponent(info));
            if (!component) throw DiError("Cannot make " + b.name + ": its class table is not its own");
            container.Publish(b, component, component);
            container.Inject(*component);
            container._world->Wake(*object);
        });
        return *this;
    }

    // Made by CompleteInstallation even if nobody asks for it.
    DiBinder& NonLazy() {
        _container->CheckOpen(_binding->name);
        _binding->nonLazy = true;
        return *this;
    }

private:
    friend class DiContainer;
    template <class>
    friend class DiBinder;
    DiBinder(DiContainer& container, DiContainer::Binding& binding) : _container(&container), _binding(&binding) {}

    template <class I>
    void AddInterface() {
        static_assert(std::is_base_of_v<I, C>, "C must implement each interface it is bound to");
        if (!HasContract(std::type_index(typeid(I))))
            _container->AddContract(*_binding, typeid(I), &detail::UpcastFrom<I, C>);
    }

    bool HasContract(std::type_index type) const {
        if (type == std::type_index(typeid(IInitializable))) return static_cast<bool>(_binding->initializable);
        for (const auto& contract : _binding->contracts)
            if (contract.type == type) return true;
        return false;
    }

    void SetDefaultSource() {
        _binding->source = DiSource::Unset;
        _binding->create = nullptr;
        _binding->sourceIsDefault = false;
        if constexpr (std::is_base_of_v<Component, C>) {
            _binding->unsetReason = _binding->name +
                                    " is a component: bind it FromInstance, FromTemplateCopy or "
                                    "FromNewComponentOnNewObject";
        } else if constexpr (std::is_abstract_v<C>) {
            _binding->unsetReason = _binding->name + " is abstract: bind it To<an implementation>";
        } else if constexpr (!std::is_default_constructible_v<C>) {
            _binding->unsetReason = _binding->name + " has no default constructor: bind it FromInstance";
        } else {
            FromNew();
            _binding->sourceIsDefault = true;
        }
    }

    void SetSource(DiSource source, std::function<void(DiContainer&, DiContainer::Binding&)> create) {
        _container->CheckOpen(_binding->name);
        if (_binding->source != DiSource::Unset && !_binding->sourceIsDefault)
            throw DiError(_binding->name + ": its creation was already chosen");
        _binding->source = source;
        _binding->sourceIsDefault = false;
        _binding->create = std::move(create);
    }

    DiContainer* _container;
    DiContainer::Binding* _binding;
};

template <class C>
DiBinder<C> DiContainer::Bind() {
    CheckOpen(NameOf<C>());
    CheckUnbound(typeid(C));
    Binding& b = NewBinding(typeid(C), NameOf<C>(), std::is_base_of_v<Component, C>);
    DiBinder<C> binder(*this, b);
    binder.SetDefaultSource();
    AddContract(b, typeid(C), &detail::UpcastFrom<C, C>);
    return binder;
}

template <class C, class... Interfaces>
DiBinder<C> DiContainer::BindInterfacesAndSelfTo() {
    DiBinder<C> binder = Bind<C>();
    binder.template AsSelfAndInterfaces<Interfaces...>();
    return binder;
}

template <class C, class... Interfaces>
DiBinder<C> DiContainer::BindInterfacesTo() {
    static_assert(sizeof...(Interfaces) > 0, "BindInterfacesTo needs at least one interface");
    CheckOpen(NameOf<C>());
    (CheckUnbound(typeid(Interfaces)), ...);
    Binding& b = NewBinding(typeid(C), NameOf<C>(), std::is_base_of_v<Component, C>);
    DiBinder<C> binder(*this, b);
    binder.SetDefaultSource();
    (binder.template AddInterface<Interfaces>(), ...);
    return binder;
}

template <class T>
bool DiContainer::HasInstance() const {
    auto it = _slots.find(std::type_index(typeid(T)));
    if (it == _slots.end() || !it->second.cached) return false;
    const Binding* b = it->second.binding;
    return !b || !b->isComponent || static_cast<bool>(b->component);
}

template <class T>
void DiContainer::Inject(T& object) {
    if constexpr (std::is_base_of_v<Component, T>) {
        Inject(static_cast<Component&>(object));
    } else {
        const InjectionBuilder<T>& table = InjectionBuilder<T>::Of();
        for (const auto& point : table.Fields())
            InjectPoint("field '" + point.name + "' of " + NameOf<T>(), [&] { point.inject(object, *this); });
        for (const auto& point : table.Methods())
            InjectPoint("method '" + point.name + "' of " + NameOf<T>(), [&] { point.inject(object, *this); });
    }
}

}  // namespace engine
