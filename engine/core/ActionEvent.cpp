#include "engine/core/ActionEvent.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

const std::vector<OperationInfo>& SceneObjectOperations() {
    static const std::vector<OperationInfo> ops = {
        {"SetActive", ArgKind::Bool,
         [](Object* o, const CallArgument& a) {
             static_cast<SceneObject*>(o)->SetActive(std::holds_alternative<bool>(a) && std::get<bool>(a));
         }},
    };
    return ops;
}

const OperationInfo* FindOperationOn(Object* target, std::string_view name) {
    if (auto* c = dynamic_cast<Component*>(target)) return c->GetClass().FindOperation(name);
    if (dynamic_cast<SceneObject*>(target)) return FindSceneObjectOperation(name);
    return nullptr;
}

bool ArgumentFromJson(const nlohmann::json& j, ArgKind kind, RefResolver& refs, CallArgument& out,
                      std::string& error) {
    switch (kind) {
        case ArgKind::None: out = std::monostate{}; return true;
        case ArgKind::Bool:
            if (!j.is_boolean()) return error = "the argument must be true or false", false;
            out = j.get<bool>();
            return true;
        case ArgKind::Int:
            if (!j.is_number_integer()) return error = "the argument must be a whole number", false;
            out = j.get<int>();
            return true;
        case ArgKind::Float:
            if (!j.is_number()) return error = "the argument must be a number", false;
            out = j.get<float>();
            return true;
        case ArgKind::String:
            if (!j.is_string()) return error = "the argument must be a text", false;
            out = j.get<std::string>();
            return true;
        case ArgKind::Object: {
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
    return false;
}

nlohmann::json ArgumentToJson(const CallArgument& a, const SaveContext& ctx) {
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

}  // namespace

const OperationInfo* FindSceneObjectOperation(std::string_view name) {
    for (const OperationInfo& op : SceneObjectOperations())
        if (op.name == name) return &op;
    return nullptr;
}

void ActionEvent::Invoke() const {
    // Copies: a call may change this event (for example by destroying its owner).
    std::vector<PersistentCall> calls = _calls;
    std::vector<std::function<void()>> listeners = _listeners;
    for (const PersistentCall& call : calls) {
        Object* target = call.target.Get();
        if (!target) continue;
        if (const OperationInfo* op = FindOperationOn(target, call.operation)) {
            op->invoke(target, call.argument);
        } else {
            Log::Error("Binding names operation " + call.operation + " which " + target->DebugName() + " does not have");
        }
    }
    for (const auto& l : listeners) l();
}

TypeOps TypeOpsFor<ActionEvent>::Make() {
    TypeOps ops;
    ops.kind = FieldKind::Calls;
    ops.copy = &detail::CopyValue<ActionEvent>;
    ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver& refs, std::string& e) {
        auto& event = *static_cast<ActionEvent*>(v);
        event.PersistentCalls().clear();
        if (!j.is_array()) return e = "expected an array of calls", false;
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const auto& c = j[i];
            std::string where = "call " + std::to_string(i) + ": ";
            if (!c.is_object() || !c.contains("target") || !c.contains("operation") || !c["operation"].is_string()) {
                if (ok) e = where + "expected {\"target\": ..., \"operation\": \"Name\", \"argument\": ...}";
                ok = false;
                continue;
            }
            std::string refError;
            Object* target = refs.ResolveRef(c["target"], refError);
            if (!target) {
                if (ok) e = where + refError;
                ok = false;
                continue;
            }
            std::string name = c["operation"].get<std::string>();
            const OperationInfo* op = FindOperationOn(target, name);
            if (!op) {
                // A binding may name an object and mean one of its components' operations.
                if (auto* so = dynamic_cast<SceneObject*>(target)) {
                    for (const auto& comp : so->Components())
                        if ((op = comp->GetClass().FindOperation(name))) {
                            target = comp.get();
                            break;
                        }
                }
            }
            if (!op) {
                if (ok) e = where + target->DebugName() + " has no bindable operation " + name;
                ok = false;
                continue;
            }
            PersistentCall call{Handle<Object>(target), name, {}};
            std::string argError;
            if (!ArgumentFromJson(c.value("argument", nlohmann::json()), op->argKind, refs, call.argument, argError)) {
                if (ok) e = where + argError;
                ok = false;
                continue;
            }
            event.PersistentCalls().push_back(std::move(call));
        }
        return ok;
    };
    ops.toJson = [](const void* v, const SaveContext& ctx) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& call : static_cast<const ActionEvent*>(v)->PersistentCalls()) {
            nlohmann::json c{{"target", ctx.refToJson(call.target.Get())}, {"operation", call.operation}};
            if (!std::holds_alternative<std::monostate>(call.argument)) c["argument"] = ArgumentToJson(call.argument, ctx);
            out.push_back(std::move(c));
        }
        return out;
    };
    ops.remap = [](void* v, const RefRemap& map) {
        for (auto& call : static_cast<ActionEvent*>(v)->PersistentCalls()) {
            if (Object* t = call.target.Get()) call.target = Handle<Object>(map(t));
            if (auto* h = std::get_if<Handle<Object>>(&call.argument))
                if (Object* o = h->Get()) *h = Handle<Object>(map(o));
        }
    };
    return ops;
}

}  // namespace engine
