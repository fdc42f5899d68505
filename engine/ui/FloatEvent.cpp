/*
 * Loads, saves and fires events that carry a float. ReadCall settles at load time whether a call
 * takes the event's value or its stored argument, and Invoke follows that flag. TypeOpsFor wraps
 * loading, saving and reference remapping in functions over untyped pointers for the field system;
 * these handle persistent calls only, so run-time listeners are not saved.
 */
#include "engine/ui/FloatEvent.h"

#include "engine/core/Component.h"
#include "engine/core/LogText.h"
#include "engine/core/PersistentCallFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// A call passes the event's value when its operation takes a float and it stores no argument.
bool ReadCall(const nlohmann::json& c, RefResolver& refs, FloatCall& out, std::string& error) {
    const OperationInfo* op = nullptr;
    if (!PersistentCallFormat::ReadCall(c, refs, false, out.call, op, error)) return false;
    // A stored argument wins over the event's value. For a float operation without "argument",
    // Invoke(0.5) passes 0.5; with "argument": 2 it passes 2.
    out.passValue = op->argKind == ArgKind::Float && !c.contains("argument");
    if (out.passValue) return true;
    // A missing argument is read as JSON null, leaving ArgumentFromJson to judge it by the
    // operation's kind.
    return PersistentCallFormat::ArgumentFromJson(c.value("argument", nlohmann::json()), op->argKind, refs,
                                                  out.call.argument, error);
}

}  // namespace

void FloatEvent::Invoke(float value) const {
    // Copies: a call may change this event (for example by destroying its owner).
    std::vector<FloatCall> calls = _calls;
    const Event<float> listeners = _listeners;
    for (const FloatCall& fc : calls) {
        Object* target = fc.call.target.Get();
        if (!target) continue;
        const OperationInfo* op = PersistentCallFormat::FindOperationOn(target, fc.call.operation);
        if (!op) {
            // A missing operation is logged and skipped, so the remaining calls and the listeners
            // still run.
            Log::Error("Binding names operation " + LogText::Quote(fc.call.operation) + " which " + target->DebugName() +
                       " does not have");
            continue;
        }
        op->invoke(target, fc.passValue ? CallArgument(value) : fc.call.argument);
    }
    listeners.Invoke(value);
}

TypeOps TypeOpsFor<FloatEvent>::Make() {
    TypeOps ops;
    ops.kind = FieldKind::Other;
    ops.copy = &detail::CopyValue<FloatEvent>;
    ops.fromJson = [](void* v, const nlohmann::json& j, RefResolver& refs, std::string& e) {
        auto readOne = [&refs](const nlohmann::json& c, FloatCall& call, std::string& error) {
            return ReadCall(c, refs, call, error);
        };
        return PersistentCallFormat::ReadCalls(j, static_cast<FloatEvent*>(v)->PersistentCalls(), e, readOne);
    };
    ops.toJson = [](const void* v, const SaveContext& ctx) {
        nlohmann::json out = nlohmann::json::array();
        // The last parameter is the reverse of passValue: the argument is asked for only when the
        // call uses its own, so loading makes the same choice again.
        for (const FloatCall& fc : static_cast<const FloatEvent*>(v)->PersistentCalls())
            out.push_back(PersistentCallFormat::WriteCall(fc.call, ctx, !fc.passValue));
        return out;
    };
    ops.remap = [](void* v, const RefRemap& map) {
        for (FloatCall& fc : static_cast<FloatEvent*>(v)->PersistentCalls()) PersistentCallFormat::Remap(fc.call, map);
    };
    return ops;
}

}  // namespace engine
