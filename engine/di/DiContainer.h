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
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/di/DiBinder.h"
#include "engine/di/DiBindingInfo.h"
#include "engine/di/DiError.h"
#include "engine/di/IInitializable.h"
#include "engine/di/InjectionBuilder.h"
#include "engine/di/internal/TypeName.h"

namespace engine {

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
    template <class C, class Container>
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
        void* instance = nullptr;                // the concrete object
        Handle<Component> component;             // component instances: null once destroyed
        Handle<SceneObject> ownedObject;         // an object the container made for it
        std::function<void(void*)> deleteOwned;  // plain objects the container made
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
            InjectPoint("method '" + point.name + "' of " + NameOf<T>(),
                        [&] { point.inject(object, *this); });
    }
}

}  // namespace engine
