#pragma once
// How the reflection tables read, write, copy and remap one field type. Each field of a class
// points at the TypeOps of its C++ type; scene loading, cloning, validation, bindings and
// injection all go through these.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/resources/JsonNumber.h"

namespace engine {

class ClassInfo;

enum class FieldKind {
    Bool,
    Int32,  // includes enumerations based on a 32-bit integer
    Float,
    Double,
    String,
    Color,
    Vector2,
    Vector3,
    Rect,
    ObjectRef,     // Handle<SceneObject>
    ComponentRef,  // Handle<SomeComponent>
    ResourceRef,   // std::shared_ptr<SomeAsset>
    Array,         // std::vector<Element>
    Calls,         // ActionEvent: persistent bindings
    Other,         // other integer widths and anything else: stored, never checked
};

// Field markers. The first six are the designer-field checks of the checked component base.
enum FieldFlags : std::uint32_t {
    NoFlags = 0,
    CanBeZero = 1u << 0,
    CanBeNegative = 1u << 1,
    CanBeEmpty = 1u << 2,
    CanHaveNullElements = 1u << 3,
    CanBeNull = 1u << 4,
    AutoLink = 1u << 5,
    HideInInspector = 1u << 6,  // stored, but not shown to (or checked for) designers
    NonSerialized = 1u << 7,    // not stored in scene files, not copied by clones
    Private = 1u << 8,          // not public; otherwise the field is public
    Static = 1u << 9,           // class-wide
};
inline constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) {
    return static_cast<FieldFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// What the scene loader offers to field readers.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // Resolves {"ref": id} or {"template": "path"}; null with `error` set when it cannot.
    virtual Object* ResolveRef(const nlohmann::json& value, std::string& error) = 0;
    // The first component on a scene object for which `matches` holds (a component field may
    // name the object that carries it).
    virtual Object* FindComponentOn(Object* sceneObject, bool (*matches)(Object*)) = 0;
};

struct SaveContext {
    std::function<nlohmann::json(Object*)> refToJson;  // null object → null
};

using RefRemap = std::function<Object*(Object*)>;

struct TypeOps {
    FieldKind kind = FieldKind::Other;
    const TypeOps* element = nullptr;          // arrays
    const std::type_info* refType = nullptr;   // refs: the referenced C++ type
    const ClassInfo* (*refClass)() = nullptr;  // component refs: the referenced class, if reflected

    // Reads JSON into the value; false with `error` set on a wrong type or a bad reference.
    bool (*fromJson)(void* value, const nlohmann::json& j, RefResolver& refs, std::string& error) = nullptr;
    nlohmann::json (*toJson)(const void* value, const SaveContext& ctx) = nullptr;
    void (*copy)(void* dst, const void* src) = nullptr;
    void (*remap)(void* value, const RefRemap& map) = nullptr;  // null for types without refs

    std::optional<double> (*asDouble)(const void* value) = nullptr;  // numeric kinds
    const std::string* (*asString)(const void* value) = nullptr;     // String
    std::size_t (*size)(const void* value) = nullptr;                // Array
    void* (*at)(void* value, std::size_t i) = nullptr;               // Array
    void (*resize)(void* value, std::size_t n) = nullptr;            // Array
    Object* (*getRef)(const void* value) = nullptr;                  // refs
    bool (*isNull)(const void* value) = nullptr;                     // refs and resource refs
    void (*setRef)(void* value, Object* object) = nullptr;           // refs (already the right type)
};

// Name tables for enumerations written by name in scene files; specialise with the names in
// value order starting at 0.
template <class E>
struct EnumNames {
    static constexpr std::array<std::string_view, 0> names{};
};

template <class V, class = void>
struct TypeOpsFor;  // specialised below; a field of an unsupported type fails to compile

template <class V>
const TypeOps& OpsOf() {
    static const TypeOps ops = TypeOpsFor<V>::Make();
    return ops;
}

namespace detail {

template <class V>
void CopyValue(void* dst, const void* src) {
    *static_cast<V*>(dst) = *static_cast<const V*>(src);
}

inline bool ReadFloats(const nlohmann::json& j, float* out, int n, std::string& error) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        error = "expected an array of " + std::to_string(n) + " numbers";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            error = "expected an array of " + std::to_string(n) + " numbers";
            return false;
        }
        std::optional<float> v = JsonNumber::Get<float>(j[i]);
        if (!v) {
            error = "element " + std::to_string(i) + ": expected " + JsonNumber::Expected<float>() + ", got " +
                    j[i].dump();
            return false;
        }
        out[i] = *v;
    }
    return true;
}

template <class V>
TypeOps Scalar(FieldKind kind) {
    TypeOps ops;
    ops.kind = kind;
    ops.copy = &CopyValue<V>;
    return ops;
}

}  // namespace detail

template <>
struct TypeOpsFor<bool> {
    static TypeOps Make() {
        TypeOps ops = detail::Scalar<bool>(FieldKind::Bool);
        ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver&, std::string& e) {
            if (!j.is_boolean()) return e = "expected true or false", false;
            *static_cast<bool*>(v) = j.get<bool>();
            return true;
        };
        ops.toJson = [](const void* v, const SaveContext&) { return nlohmann::json(*static_cast<const bool*>(v)); };
        return ops;
    }
};

// Integers and floating point numbers.
template <class V>
struct TypeOpsFor<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static TypeOps Make() {
        FieldKind kind = std::is_same_v<V, std::int32_t> ? FieldKind::Int32
                         : std::is_same_v<V, float>      ? FieldKind::Float
                         : std::is_same_v<V, double>     ? FieldKind::Double
                                                         : FieldKind::Other;
        TypeOps ops = detail::Scalar<V>(kind);
        ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver&, std::string& e) {
            if (!j.is_number()) return e = "expected a number", false;
            if constexpr (std::is_integral_v<V>) {
                if (!j.is_number_integer()) return e = "expected a whole number", false;
            }
            std::optional<V> value = JsonNumber::Get<V>(j);
            if (!value) return e = "expected " + JsonNumber::Expected<V>() + ", got " + j.dump(), false;
            *static_cast<V*>(v) = *value;
            return true;
        };
        ops.toJson = [](const void* v, const SaveContext&) { return nlohmann::json(*static_cast<const V*>(v)); };
        ops.asDouble = [](const void* v) -> std::optional<double> {
            return static_cast<double>(*static_cast<const V*>(v));
        };
        return ops;
    }
};

// Enumerations: written by name when EnumNames has them, otherwise by number.
template <class E>
struct TypeOpsFor<E, std::enable_if_t<std::is_enum_v<E>>> {
    static TypeOps Make() {
        using U = std::underlying_type_t<E>;
        TypeOps ops = detail::Scalar<E>(std::is_same_v<U, std::int32_t> ? FieldKind::Int32 : FieldKind::Other);
        ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver&, std::string& e) {
            if (j.is_number_integer()) {
                std::optional<U> value = JsonNumber::Get<U>(j);
                if (!value) return e = "expected " + JsonNumber::Expected<U>() + ", got " + j.dump(), false;
                *static_cast<E*>(v) = static_cast<E>(*value);
                return true;
            }
            if (j.is_string()) {
                const auto& names = EnumNames<E>::names;
                for (std::size_t i = 0; i < names.size(); ++i) {
                    if (names[i] == j.get<std::string>()) {
                        *static_cast<E*>(v) = static_cast<E>(i);
                        return true;
                    }
                }
                e = "unknown value \"" + j.get<std::string>() + "\"";
                return false;
            }
            e = "expected a name or a whole number";
            return false;
        };
        ops.toJson = [](const void* v, const SaveContext&) {
            auto value = static_cast<std::size_t>(*static_cast<const E*>(v));
            const auto& names = EnumNames<E>::names;
            if (value < names.size()) return nlohmann::json(std::string(names[value]));
            return nlohmann::json(static_cast<U>(*static_cast<const E*>(v)));
        };
        ops.asDouble = [](const void* v) -> std::optional<double> {
            return static_cast<double>(static_cast<U>(*static_cast<const E*>(v)));
        };
        return ops;
    }
};

template <>
struct TypeOpsFor<std::string> {
    static TypeOps Make() {
        TypeOps ops = detail::Scalar<std::string>(FieldKind::String);
        ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver&, std::string& e) {
            if (!j.is_string()) return e = "expected a text", false;
            *static_cast<std::string*>(v) = j.get<std::string>();
            return true;
        };
        ops.toJson = [](const void* v, const SaveContext&) {
            return nlohmann::json(*static_cast<const std::string*>(v));
        };
        ops.asString = [](const void* v) { return static_cast<const std::string*>(v); };
        return ops;
    }
};

// Colours, vectors and rects are arrays of numbers: [r, g, b, a], [x, y], [x, y, z], [x, y, w, h].
template <class V>
struct FloatTuple;
template <>
struct FloatTuple<Color> {
    static constexpr int N = 4;
    static constexpr FieldKind kind = FieldKind::Color;
};
template <>
struct FloatTuple<Vector2> {
    static constexpr int N = 2;
    static constexpr FieldKind kind = FieldKind::Vector2;
};
template <>
struct FloatTuple<Vector3> {
    static constexpr int N = 3;
    static constexpr FieldKind kind = FieldKind::Vector3;
};
template <>
struct FloatTuple<Rect> {
    static constexpr int N = 4;
    static constexpr FieldKind kind = FieldKind::Rect;
};

template <class V>
struct TypeOpsFor<V, std::void_t<decltype(FloatTuple<V>::N)>> {
    static_assert(sizeof(V) == sizeof(float) * FloatTuple<V>::N);
    static TypeOps Make() {
        TypeOps ops = detail::Scalar<V>(FloatTuple<V>::kind);
        ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver&, std::string& e) {
            float f[4] = {0, 0, 0, 1};
            if constexpr (std::is_same_v<V, Color>) {
                // Alpha may be left out.
                if (j.is_array() && j.size() == 3) {
                    if (!detail::ReadFloats(j, f, 3, e)) return false;
                    *static_cast<V*>(v) = Color(f[0], f[1], f[2], 1);
                    return true;
                }
            }
            if (!detail::ReadFloats(j, f, FloatTuple<V>::N, e)) return false;
            std::memcpy(v, f, sizeof(V));
            return true;
        };
        ops.toJson = [](const void* v, const SaveContext&) {
            float f[4];
            std::memcpy(f, v, sizeof(V));
            nlohmann::json out = nlohmann::json::array();
            for (int i = 0; i < FloatTuple<V>::N; ++i) out.push_back(f[i]);
            return out;
        };
        return ops;
    }
};

// The class table of a reflected type, when it has one (found by the ENGINE_CLASS macro).
template <class T, class = void>
struct ReflectedClassOf {
    static const ClassInfo* Get() { return nullptr; }
};
template <class T>
struct ReflectedClassOf<T, std::void_t<decltype(T::StaticClass())>> {
    static const ClassInfo* Get() { return &T::StaticClass(); }
};

class SceneObject;

template <class T>
struct TypeOpsFor<Handle<T>> {
    static TypeOps Make() {
        TypeOps ops = detail::Scalar<Handle<T>>(std::is_same_v<T, SceneObject> ? FieldKind::ObjectRef
                                                                              : FieldKind::ComponentRef);
        ops.refType = &typeid(T);
        ops.refClass = &ReflectedClassOf<T>::Get;
        ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver& refs, std::string& e) {
            auto& h = *static_cast<Handle<T>*>(v);
            if (j.is_null()) {
                h = nullptr;
                return true;
            }
            Object* o = refs.ResolveRef(j, e);
            if (!o) return false;
            T* typed = dynamic_cast<T*>(o);
            if (!typed) {
                Object* c = refs.FindComponentOn(o, [](Object* x) { return dynamic_cast<T*>(x) != nullptr; });
                typed = dynamic_cast<T*>(c);
            }
            if (!typed) {
                e = "the reference names " + o->DebugName() + ", which is not of the field's type";
                return false;
            }
            h = Handle<T>(typed);
            return true;
        };
        ops.toJson = [](const void* v, const SaveContext& ctx) {
            return ctx.refToJson(static_cast<const Handle<T>*>(v)->Get());
        };
        ops.remap = [](void* v, const RefRemap& map) {
            auto& h = *static_cast<Handle<T>*>(v);
            if (T* t = h.Get()) h = Handle<T>(dynamic_cast<T*>(map(t)));
        };
        ops.getRef = [](const void* v) -> Object* { return static_cast<const Handle<T>*>(v)->Get(); };
        ops.isNull = [](const void* v) { return static_cast<const Handle<T>*>(v)->Get() == nullptr; };
        ops.setRef = [](void* v, Object* o) { *static_cast<Handle<T>*>(v) = Handle<T>(dynamic_cast<T*>(o)); };
        return ops;
    }
};

// Assets loaded by resource path: the type offers LoadResource(path) and ResourcePath().
template <class R>
concept LoadableResource = requires(std::string_view path, const R& r) {
    { R::LoadResource(path) } -> std::convertible_to<std::shared_ptr<R>>;
    { r.ResourcePath() } -> std::convertible_to<std::string>;
};

template <LoadableResource R>
struct TypeOpsFor<std::shared_ptr<R>> {
    static TypeOps Make() {
        TypeOps ops = detail::Scalar<std::shared_ptr<R>>(FieldKind::ResourceRef);
        ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver&, std::string& e) {
            auto& p = *static_cast<std::shared_ptr<R>*>(v);
            if (j.is_null()) {
                p = nullptr;
                return true;
            }
            if (!j.is_object() || !j.contains("resource") || !j["resource"].is_string())
                return e = "expected {\"resource\": \"path\"}", false;
            std::string path = j["resource"].get<std::string>();
            p = R::LoadResource(path);
            if (!p) return e = "resource \"" + path + "\" not found", false;
            return true;
        };
        ops.toJson = [](const void* v, const SaveContext&) {
            const auto& p = *static_cast<const std::shared_ptr<R>*>(v);
            if (!p) return nlohmann::json(nullptr);
            return nlohmann::json{{"resource", std::string(p->ResourcePath())}};
        };
        ops.isNull = [](const void* v) { return *static_cast<const std::shared_ptr<R>*>(v) == nullptr; };
        return ops;
    }
};

template <class E>
struct TypeOpsFor<std::vector<E>> {
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no element addresses; use std::vector<char>");
    static TypeOps Make() {
        using Vec = std::vector<E>;
        TypeOps ops = detail::Scalar<Vec>(FieldKind::Array);
        ops.element = &OpsOf<E>();
        ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver& refs, std::string& e) {
            if (!j.is_array()) return e = "expected an array", false;
            Vec out(j.size());
            bool ok = true;
            for (std::size_t i = 0; i < j.size(); ++i) {
                std::string elementError;
                // A bad element is left at its default (null for references) and reported.
                if (!OpsOf<E>().fromJson(&out[i], j[i], refs, elementError)) {
                    if (ok) e = "element " + std::to_string(i) + ": " + elementError;
                    ok = false;
                }
            }
            *static_cast<Vec*>(v) = std::move(out);
            return ok;
        };
        ops.toJson = [](const void* v, const SaveContext& ctx) {
            nlohmann::json out = nlohmann::json::array();
            for (const E& x : *static_cast<const Vec*>(v)) out.push_back(OpsOf<E>().toJson(&x, ctx));
            return out;
        };
        if (OpsOf<E>().remap) {
            ops.remap = [](void* v, const RefRemap& map) {
                for (E& x : *static_cast<Vec*>(v)) OpsOf<E>().remap(&x, map);
            };
        }
        ops.size = [](const void* v) { return static_cast<const Vec*>(v)->size(); };
        ops.at = [](void* v, std::size_t i) -> void* { return &(*static_cast<Vec*>(v))[i]; };
        ops.resize = [](void* v, std::size_t n) { static_cast<Vec*>(v)->resize(n); };
        return ops;
    }
};

}  // namespace engine
