#include "engine/core/ActionEvent.h"

#include "engine/core/Component.h"
#include "engine/core/PersistentCallFormat.h"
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
        if (const OperationInfo* op = PersistentCallFormat::FindOperationOn(target, call.operation)) {
            op->invoke(target, call.argument);
        } else {
            Log::Error("Binding names operation " + call.operation + " which " + target->DebugName() +
                       " does not have");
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
            Object* target = nullptr;
            const OperationInfo* op = nullptr;
            std::string refError;
            if (!PersistentCallFormat::ReadTarget(c, refs, target, op, refError)) {
                if (ok) e = where + refError;
                ok = false;
                continue;
            }
            std::string name = c["operation"].get<std::string>();
            PersistentCall call{Handle<Object>(target), name, {}};
            std::string argError;
            if (!PersistentCallFormat::ArgumentFromJson(c.value("argument", nlohmann::json()), op->argKind,
                                                        refs, call.argument, argError)) {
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
            if (!std::holds_alternative<std::monostate>(call.argument))
                c["argument"] = PersistentCallFormat::ArgumentToJson(call.argument, ctx);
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
