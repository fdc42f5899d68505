/*
 * Turns a stored call into a live target, an operation and a typed argument, and turns arguments
 * back into JSON. ReadTarget comes first, because the operation it finds carries the argKind that
 * ArgumentFromJson needs. Failures return false with a message in error, and by then target or op
 * may already have been overwritten, so callers should use them only on success.
 */
#include "engine/core/PersistentCallFormat.h"

#include "engine/core/ActionEvent.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/JsonNumber.h"

namespace engine {

// Components find operations through their class and its ancestors, while scene objects have a
// separate lookup. A null target fails both casts and yields null.
const OperationInfo* PersistentCallFormat::FindOperationOn(Object* target, std::string_view name) {
    if (auto* c = dynamic_cast<Component*>(target)) return c->GetClass().FindOperation(name);
    if (dynamic_cast<SceneObject*>(target)) return FindSceneObjectOperation(name);
    return nullptr;
}

bool PersistentCallFormat::ReadTarget(const nlohmann::json& c, RefResolver& refs, Object*& target,
                                      const OperationInfo*& op, std::string& error) {
    // In these returns the comma operator sets the message first and then yields false as the
    // result.
    if (!c.is_object() || !c.contains("target") || !c.contains("operation") || !c["operation"].is_string())
        return error = "expected {\"target\": ..., \"operation\": \"Name\", \"argument\": ...}", false;
    target = refs.ResolveRef(c["target"], error);
    if (!target) return false;
    std::string name = c["operation"].get<std::string>();
    op = FindOperationOn(target, name);
    if (!op) {
        // Reached only when the object itself lacks the operation, so its own operations take
        // precedence over those of its components. With components A and B of which only B has the
        // operation, target ends up as B. It must move together with op, since invoke receives the
        // target it is to act on.
        if (auto* so = dynamic_cast<SceneObject*>(target)) {
            for (const auto& comp : so->Components())
                if ((op = comp->GetClass().FindOperation(name))) {
                    target = comp.get();
                    break;
                }
        }
    }
    if (!op) return error = target->DebugName() + " has no bindable operation " + name, false;
    return true;
}

bool PersistentCallFormat::ArgumentFromJson(const nlohmann::json& j, ArgKind kind, RefResolver& refs,
                                            CallArgument& out, std::string& error) {
    switch (kind) {
        case ArgKind::None:
            out = std::monostate{};
            return true;
        case ArgKind::Bool:
            if (!j.is_boolean()) return error = "the argument must be true or false", false;
            out = j.get<bool>();
            return true;
        case ArgKind::Int:
        {
            // The JSON value 3.0 is stored as a floating-point number and is refused here, while
            // the Float case accepts both 3 and 3.0.
            if (!j.is_number_integer()) return error = "the argument must be a whole number", false;
            std::optional<int> v = JsonNumber::Get<int>(j);
            if (!v) return error = "the argument must be " + JsonNumber::Expected<int>(), false;
            out = *v;
            return true;
        }
        case ArgKind::Float:
        {
            if (!j.is_number()) return error = "the argument must be a number", false;
            std::optional<float> v = JsonNumber::Get<float>(j);
            if (!v) return error = "the argument must be " + JsonNumber::Expected<float>(), false;
            out = *v;
            return true;
        }
        case ArgKind::String:
            if (!j.is_string()) return error = "the argument must be a text", false;
            out = j.get<std::string>();
            return true;
        case ArgKind::Object: {
            // An explicit null is a valid argument and gives an empty handle, unlike a reference
            // that cannot be resolved, which fails the read.
            if (j.is_null()) {
                out = Handle<Object>();
                return true;
            }
            Object* o = refs.ResolveRef(j, error);
            if (!o) return false;
            out = Handle<Object>(o);
            return true;
        }
    }
    // Each case above returns, so only a kind outside the enumeration gets here.
    return false;
}

nlohmann::json PersistentCallFormat::ArgumentToJson(const CallArgument& a, const SaveContext& ctx) {
    // The branch is picked at compile time from the type held, so no ArgKind is needed for
    // writing. A handle whose object has died reaches refToJson as null.
    return std::visit(
        [&](const auto& v) -> nlohmann::json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<V, Handle<Object>>)
                return ctx.refToJson(v.Get());
            else
                return v;
        },
        a);
}

}  // namespace engine
