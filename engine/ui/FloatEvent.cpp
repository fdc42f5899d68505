#include "engine/ui/FloatEvent.h"

#include "engine/core/Component.h"
#include "engine/core/PersistentCallFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

bool ReadCall(const nlohmann::json& c, RefResolver& refs, FloatCall& out, std::string& error) {
    Object* target = nullptr;
    const OperationInfo* op = nullptr;
    if (!PersistentCallFormat::ReadTarget(c, refs, target, op, error)) return false;
    std::string name = c["operation"].get<std::string>();
    out.call = PersistentCall{Handle<Object>(target), name, {}};
    out.passValue = op->argKind == ArgKind::Float && !c.contains("argument");
    if (out.passValue) return true;
    return PersistentCallFormat::ArgumentFromJson(c.value("argument", nlohmann::json()), op->argKind, refs,
                                                  out.call.argument, error);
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
        const OperationInfo* op = PersistentCallFormat::FindOperationOn(target, fc.call.operation);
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
                c["argument"] = PersistentCallFormat::ArgumentToJson(fc.call.argument, ctx);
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
