#pragma once
// The fluent side of one binding: which contracts, which implementation, how it is made and
// when. Returned by DiContainer::Bind and friends; see DiContainer.h for the whole picture.
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/di/DiBindingInfo.h"
#include "engine/di/DiError.h"
#include "engine/di/IInitializable.h"

namespace engine {
namespace detail {

// The binding keeps the concrete object as void*; this turns it into a contract pointer.
template <class To, class From>
void* UpcastFrom(void* p) {
    return static_cast<To*>(static_cast<From*>(p));
}

}  // namespace detail

class DiContainer;

// Container is always DiContainer; as a template parameter it lets this header come before the
// container's, which includes it, instead of the two including each other.
template <class C, class Container = DiContainer>
class DiBinder {
    using Binding = typename Container::Binding;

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
    DiBinder<Impl, Container> To() {
        static_assert(std::is_base_of_v<C, Impl>, "To<Impl>: Impl must derive from the bound type");
        if (_binding->source != DiSource::Unset && !_binding->sourceIsDefault)
            throw DiError(_binding->name + ": To<" + Container::template NameOf<Impl>() +
                          "> must come before the choice of creation");
        for (auto& contract : _binding->contracts)
            contract.upcast = [old = contract.upcast](void* p) {
                return old(static_cast<C*>(static_cast<Impl*>(p)));
            };
        if (_binding->initializable)
            _binding->initializable = [old = _binding->initializable](void* p) {
                return old(static_cast<C*>(static_cast<Impl*>(p)));
            };
        _binding->concrete = typeid(Impl);
        _binding->name = Container::template NameOf<Impl>();
        _binding->isComponent = std::is_base_of_v<Component, Impl>;
        DiBinder<Impl, Container> next(*_container, *_binding);
        next.SetDefaultSource();
        return next;
    }

    // A new C owned by the container, injected through InjectionBuilder<C>.
    DiBinder& FromNew() {
        static_assert(!std::is_base_of_v<Component, C>,
                      "components are made FromNewComponentOnNewObject or FromTemplateCopy");
        static_assert(!std::is_abstract_v<C> && std::is_default_constructible_v<C>,
                      "FromNew needs a concrete, default-constructible class");
        SetSource(DiSource::New, [](Container& container, Binding& b) {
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
            SetSource(DiSource::Instance, [handle](Container& container, Binding& b) {
                Component* component = handle.Get();
                if (!component)
                    throw DiError("The " + b.name + " instance bound to the container was destroyed");
                container.Publish(b, static_cast<C*>(component), component);
            });
        } else {
            SetSource(DiSource::Instance, [instance](Container& container, Binding& b) {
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
        SetSource(DiSource::TemplateCopy,
                  [source, templateName](Container& container, Binding& b) {
                      SceneObject* original = source.Get();
                      if (!original)
                          throw DiError("Cannot make " + b.name + ": its template '" + templateName +
                                        "' was destroyed");
                      SceneObject* copy = container.CopyDormant(*original, nullptr);
                      C* component = copy->GetComponentInChildren<C>(true);
                      if (!component) {
                          container._world->DestroyImmediate(copy);
                          throw DiError("Cannot make " + b.name + ": template '" + templateName +
                                        "' has no " + b.name + " component");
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
        SetSource(DiSource::NewComponentOnNewObject, [](Container& container, Binding& b) {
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
    template <class, class>
    friend class DiBinder;
    DiBinder(Container& container, Binding& binding)
        : _container(&container), _binding(&binding) {}

    template <class I>
    void AddInterface() {
        static_assert(std::is_base_of_v<I, C>, "C must implement each interface it is bound to");
        if (!HasContract(std::type_index(typeid(I))))
            _container->AddContract(*_binding, typeid(I), &detail::UpcastFrom<I, C>);
    }

    bool HasContract(std::type_index type) const {
        if (type == std::type_index(typeid(IInitializable)))
            return static_cast<bool>(_binding->initializable);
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

    void SetSource(DiSource source, std::function<void(Container&, Binding&)> create) {
        _container->CheckOpen(_binding->name);
        if (_binding->source != DiSource::Unset && !_binding->sourceIsDefault)
            throw DiError(_binding->name + ": its creation was already chosen");
        _binding->source = source;
        _binding->sourceIsDefault = false;
        _binding->create = std::move(create);
    }

    Container* _container;
    Binding* _binding;
};

}  // namespace engine
