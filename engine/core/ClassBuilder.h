#pragma once
// Fills a class's table from its static Reflect(ClassBuilder<Self>&). Declared with
// ENGINE_CLASS(Self, Parent) inside the class body; a class without its own Reflect fails to
// compile (the parent's takes a ClassBuilder of another type).
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/ClassInfo.h"

namespace engine {

class SceneObject;

namespace detail {

template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool From(const CallArgument& a) { return std::holds_alternative<bool>(a) && std::get<bool>(a); }
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int From(const CallArgument& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : 0; }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float From(const CallArgument& a) { return std::holds_alternative<float>(a) ? std::get<float>(a) : 0.f; }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string From(const CallArgument& a) {
        return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
    }
};
// Object arguments: a scene object, or a component (the first of that type on the named object).
Object* ObjectArgument(const CallArgument& a);
Object* ComponentArgumentOn(Object* o, bool (*matches)(Object*));
template <class P>
struct ArgTraits<P*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static P* From(const CallArgument& a) {
        Object* o = ObjectArgument(a);
        if (!o) return nullptr;
        if (P* p = dynamic_cast<P*>(o)) return p;
        return dynamic_cast<P*>(ComponentArgumentOn(o, [](Object* x) { return dynamic_cast<P*>(x) != nullptr; }));
    }
};

template <class A>
using Bare = std::remove_cvref_t<A>;

}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : _info(info) {}

    template <class V>
    ClassBuilder& Field(std::string_view name, V T::*member, std::uint32_t flags = NoFlags) {
        FieldInfo f;
        f.name = std::string(name);
        f.ops = &OpsOf<V>();
        f.flags = flags;
        f.declaringClass = &_info;
        f.address = [member](Object* o) -> void* { return &(static_cast<T*>(o)->*member); };
        _info.fields.push_back(std::move(f));
        return *this;
    }

    // As Field, for a class that must notice changes of the value made through the table (scene
    // loading, copies, animations): `touched` runs each time the table hands out the value's
    // address, so a write may follow (reads call it too).
    template <class V>
    ClassBuilder& WatchedField(std::string_view name, V T::*member, void (*touched)(T&),
                               std::uint32_t flags = NoFlags) {
        Field(name, member, flags);
        _info.fields.back().address = [member, touched](Object* o) -> void* {
            T& self = *static_cast<T*>(o);
            touched(self);
            return &(self.*member);
        };
        return *this;
    }

    template <class V>
    ClassBuilder& StaticField(std::string_view name, V* value, std::uint32_t flags = NoFlags) {
        FieldInfo f;
        f.name = std::string(name);
        f.ops = &OpsOf<V>();
        f.flags = flags | Static;
        f.declaringClass = &_info;
        f.address = [value](Object*) -> void* { return value; };
        _info.fields.push_back(std::move(f));
        return *this;
    }

    // One required-component declaration (up to three types).
    template <class... Required>
    ClassBuilder& Requires() {
        static_assert(sizeof...(Required) >= 1 && sizeof...(Required) <= 3);
        _info.requiredComponents.push_back({&Required::StaticClass()...});
        return *this;
    }

    ClassBuilder& Flags(std::uint32_t classFlags) {
        _info.classFlags |= classFlags;
        return *this;
    }

    // A bindable operation with no argument or one bool, int, float, text or object argument.
    template <class C, class... Args>
    ClassBuilder& Operation(std::string_view name, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<C, T>);
        static_assert(sizeof...(Args) <= 1, "bindable operations take at most one argument");
        OperationInfo op;
        op.name = std::string(name);
        if constexpr (sizeof...(Args) == 0) {
            op.argKind = ArgKind::None;
            op.invoke = [method](Object* target, const CallArgument&) { (static_cast<T*>(target)->*method)(); };
        } else {
            using A = detail::Bare<std::tuple_element_t<0, std::tuple<Args...>>>;
            op.argKind = detail::ArgTraits<A>::kind;
            op.invoke = [method](Object* target, const CallArgument& arg) {
                (static_cast<T*>(target)->*method)(detail::ArgTraits<A>::From(arg));
            };
        }
        _info.operations.push_back(std::move(op));
        return *this;
    }

    // A field the container fills with the service bound to V.
    template <class V>
    ClassBuilder& Inject(std::string_view name, V* T::*member) {
        _info.injectedFields.push_back(
            {std::string(name), [member](Object* o, ServiceResolver& r) {
                 static_cast<T*>(o)->*member = static_cast<V*>(r.Resolve(std::type_index(typeid(V))));
             }});
        return *this;
    }

    // An operation the container calls with the services bound to its parameter types.
    template <class C, class... Services>
    ClassBuilder& InjectMethod(std::string_view name, void (C::*method)(Services*...)) {
        static_assert(std::is_base_of_v<C, T>);
        _info.injectedMethods.push_back(
            {std::string(name), [method](Object* o, ServiceResolver& r) {
                 // Braces resolve the services left to right, so lazy ones are made in parameter order.
                 std::tuple<Services*...> services{
                     static_cast<Services*>(r.Resolve(std::type_index(typeid(Services))))...};
                 std::apply([&](Services*... s) { (static_cast<T*>(o)->*method)(s...); }, services);
             }});
        return *this;
    }

    // Fills `info` in place, so that fields can point at their declaring class.
    static void BuildInto(ClassInfo& info, std::string_view name, const ClassInfo* parent, bool hasUpdate,
                          bool hasLateUpdate) {
        info.name = std::string(name);
        info.parent = parent;
        info.hasUpdate = hasUpdate;
        info.hasLateUpdate = hasLateUpdate;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        ClassBuilder<T> builder(info);
        T::Reflect(builder);
    }

private:
    ClassInfo& _info;
};

}  // namespace engine

// Inside a reflected component's body. Reflect may be private.
#define ENGINE_CLASS(Self, Parent)                                                                 \
public:                                                                                            \
    using Super = Parent;                                                                          \
    /* GetComponent finds this class through the class tables when T is exactly it. */            \
    using ReflectedSelf = Self;                                                                    \
    friend class ::engine::ClassBuilder<Self>;                                                     \
    static const ::engine::ClassInfo& StaticClass() {                                              \
        static_assert(std::is_base_of_v<Parent, Self>);                                            \
        static ::engine::ClassInfo info;                                                           \
        static const bool built = (::engine::ClassBuilder<Self>::BuildInto(                        \
                                       info, #Self, &Parent::StaticClass(),                        \
                                       !std::is_same_v<decltype(&Self::Update),                    \
                                                       void (::engine::Component::*)()>,           \
                                       !std::is_same_v<decltype(&Self::LateUpdate),                \
                                                       void (::engine::Component::*)()>),          \
                                   true);                                                          \
        (void)built;                                                                               \
        return info;                                                                               \
    }                                                                                              \
    const ::engine::ClassInfo& GetClass() const override { return StaticClass(); }                 \
                                                                                                   \
private:
