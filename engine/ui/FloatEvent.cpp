#include "engine/ui/FloatEvent.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

const OperationInfo* FindOperationOn(Object* target, std::string_view name) {
    if (auto* c = dynamic_cast<Component*>(target)) return c->GetClass().FindOperation(name);
    if (dynamic_cast<SceneObject*>(target)) return FindSceneObjectOperation(name);
    return nullptr;
}

bool ArgumentFromJson(const nlohmann::json& j, ArgKind kind, RefResolver& refs, CallArgument& out,
                      std::string& error) {
    switch (kind) {
        case ArgKind::None:
            out = std::monostate{};
            return true;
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

bool ReadCall(const nlohmann::json& c, RefResolver& refs, FloatCall& out, std::string& error) {
    if (!c.is_object() || !c.contains("target") || !c.contains("operation") || !c["operation"].is_string())
        return error = "expected {\"target\": ..., \"operation\": \"Name\", \"argument\": ...}", false;
    Object* target = refs.ResolveRef(c["target"], error);
    if (!target) return false;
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
    if (!op) return error = target->DebugName() + " has no bindable operation " + name, false;
    out.call = PersistentCall{Handle<Object>(target), name, {}};
    out.passValue = op->argKind == ArgKind::Float && !c.contains("argument");
    if (out.passValue) return true;
    return ArgumentFromJson(c.value("argument", nlohmann::json()), op->argKind, refs, out.call.argument,
                            error);
}

}  // namespace

int FloatEvent::AddListener(Listener listener) {
    if (!listener) return 0;
    int id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void FloatEvent::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}

void FloatEvent::Invoke(float value) const {
    // Copies: a call may change this event (for example by destroying its owner).
    std::vector<FloatCall> calls = _calls;
    auto listeners = _listeners;
    for (const FloatCall& fc : calls) {
        Object* target = fc.call.target.Get();
        if (!target) continue;
        const OperationInfo* op = FindOperationOn(target, fc.call.operation);
        if (!op) {
            Log::Error("Binding names operation " + fc.call.operation + " which " + target->DebugName() +
                       " does not have");
            continue;
        }
        op->invoke(target, fc.passValue ? CallArgument(value) : fc.call.argument);
    }
    for (const auto& l : listeners) l.second(value);
}

TypeOps TypeOpsFor<FloatEvent>::Make() {
    TypeOps ops;
    ops.kind = FieldKind::Other;
    ops.copy = &detail::CopyValue<FloatEvent>;
    ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver& refs, std::string& e) {
        auto& event = *static_cast<FloatEvent*>(v);
        event.PersistentCalls().clear();
        if (!j.is_array()) return e = "expected an array of calls", false;
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            FloatCall call;
            std::string error;
            if (!ReadCall(j[i], refs, call, error)) {
                if (ok) e = "call " + std::to_string(i) + ": " + error;
                ok = false;
                continue;
            }
            event.PersistentCalls().push_back(std::move(call));
        }
        return ok;
    };
    ops.toJson = [](const void* v, const SaveContext& ctx) {
        nlohmann::json out = nlohmann::json::array();
        for (const FloatCall& fc : static_cast<const FloatEvent*>(v)->PersistentCalls()) {
            nlohmann::json c{{"target", ctx.refToJson(fc.call.target.Get())},
                             {"operation", fc.call.operation}};
            if (!fc.passValue && !std::holds_alternative<std::monostate>(fc.call.argument))
                c["argument"] = ArgumentToJson(fc.call.argument, ctx);
            out.push_back(std::move(c));
        }
        return out;
    };
    ops.remap = [](void* v, const RefRemap& map) {
        for (FloatCall& fc : static_cast<FloatEvent*>(v)->PersistentCalls()) {
            if (Object* t = fc.call.target.Get()) fc.call.target = Handle<Object>(map(t));
            if (auto* h = std::get_if<Handle<Object>>(&fc.call.argument))
                if (Object* o = h->Get()) *h = Handle<Object>(map(o));
        }
    };
    return ops;
}

}  // namespace engine
