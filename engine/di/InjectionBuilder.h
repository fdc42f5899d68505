#pragma once
// Injection points of a plain (non-component) class, the counterpart of ClassBuilder's Inject and
// InjectMethod for components. A class declares them in a static member the container finds:
//
//   class ConsentService : public IConsentService, public engine::IInitializable {
//       friend class engine::InjectionBuilder<ConsentService>;   // when ReflectInjection is private
//       static void ReflectInjection(engine::InjectionBuilder<ConsentService>& b) {
//           b.Inject("_log", &ConsentService::_log).InjectMethod("Constuct", &ConsentService::Constuct);
//       }
//   };
//
// A class without ReflectInjection has nothing injected. Fields are filled before methods run.
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/ClassInfo.h"

namespace engine {

template <class T>
class InjectionBuilder {
public:
    struct Point {
        std::string name;  // field or method name, for messages
        std::function<void(T&, ServiceResolver&)> inject;
    };

    // A field the container fills with the service bound to V.
    template <class V>
    InjectionBuilder& Inject(std::string_view name, V* T::*member) {
        _fields.push_back({std::string(name), [member](T& target, ServiceResolver& r) {
                               target.*member = static_cast<V*>(r.Resolve(std::type_index(typeid(V))));
                           }});
        return *this;
    }

    // A method the container calls with the services bound to its parameter types.
    template <class C, class... Services>
    InjectionBuilder& InjectMethod(std::string_view name, void (C::*method)(Services*...)) {
        static_assert(std::is_base_of_v<C, T>);
        _methods.push_back({std::string(name), [method](T& target, ServiceResolver& r) {
                                // Braces resolve the parameters left to right, so lazy services are made in
                                // that order.
                                std::tuple<Services*...> services{
                                    static_cast<Services*>(r.Resolve(std::type_index(typeid(Services))))...};
                                std::apply([&](Services*... s) { (target.*method)(s...); }, services);
                            }});
        return *this;
    }

    const std::vector<Point>& Fields() const { return _fields; }
    const std::vector<Point>& Methods() const { return _methods; }

    // T's table, built once.
    static const InjectionBuilder& Of() {
        static const InjectionBuilder table = [] {
            InjectionBuilder b;
            if constexpr (requires(InjectionBuilder & builder) { T::ReflectInjection(builder); }) {
                T::ReflectInjection(b);
            } else {
                // A ReflectInjection inherited from a base would otherwise be skipped without a word.
                static_assert(
                    !requires { &T::ReflectInjection; },
                    "ReflectInjection must take engine::InjectionBuilder<Self>& of the class itself");
            }
            return b;
        }();
        return table;
    }

private:
    std::vector<Point> _fields;
    std::vector<Point> _methods;
};

}  // namespace engine
