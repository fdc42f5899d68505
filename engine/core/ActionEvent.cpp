/*
 * Runs an event's bound operations and describes the event type for copying, JSON and reference
 * remapping. Invoke resolves each call's target, finds the operation by name on it and passes the
 * stored argument, then runs the listeners. The JSON and remap functions work on the persistent
 * calls alone.
 */
#include "engine/core/ActionEvent.h"

#include "engine/core/Component.h"
#include "engine/core/LogText.h"
#include "engine/core/PersistentCallFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Built once and not changed afterwards, so the pointers FindSceneObjectOperation returns into it
// stay valid.
const std::vector<OperationInfo>& SceneObjectOperations() {
    static const std::vector<OperationInfo> ops = {
        {"SetActive", ArgKind::Bool,
         [](Object* o, const CallArgument& a) {
             // An argument that holds no bool counts as false, so such a call deactivates the
             // object. The cast relies on the caller having matched this operation to a
             // SceneObject.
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
    const Event<> listeners = _listeners;
    for (const PersistentCall& call : calls) {
        // Resolved inside the loop, just before use, because an earlier call may have destroyed
        // this target.
        Object* target = call.target.Get();
        if (!target) continue;
        if (const OperationInfo* op = PersistentCallFormat::FindOperationOn(target, call.operation)) {
            op->invoke(target, call.argument);
        } else {
            // A name the target lacks is logged and skipped; later calls and the listeners still
            // run.
            Log::Error("Binding names operation " + LogText::Quote(call.operation) + " which " + target->DebugName() +
                       " does not have");
        }
    }
    listeners.Invoke();
}

TypeOps TypeOpsFor<ActionEvent>::Make() {
    TypeOps ops;
    ops.kind = FieldKind::Calls;
    ops.copy = &detail::CopyValue<ActionEvent>;
    ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver& refs, std::string& e) {
        auto readOne = [&refs](const nlohmann::json& c, PersistentCall& call, std::string& error) {
            const OperationInfo* op = nullptr;
            // op only receives ReadCall's result and is dropped; Invoke looks the operation up
            // again by name.
            return PersistentCallFormat::ReadCall(c, refs, true, call, op, error);
        };
        return PersistentCallFormat::ReadCalls(j, static_cast<ActionEvent*>(v)->PersistentCalls(), e, readOne);
    };
    ops.toJson = [](const void* v, const SaveContext& ctx) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& call : static_cast<const ActionEvent*>(v)->PersistentCalls())
            out.push_back(PersistentCallFormat::WriteCall(call, ctx));
        return out;
    };
    ops.remap = [](void* v, const RefRemap& map) {
        for (auto& call : static_cast<ActionEvent*>(v)->PersistentCalls()) PersistentCallFormat::Remap(call, map);
    };
    return ops;
}

}  // namespace engine
