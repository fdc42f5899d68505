#pragma once
// How persistent bindings (target, operation, argument) are read from and written to scene files;
// shared by every event type that stores bindings.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ActionEvent.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/TypeOps.h"

namespace engine {

class PersistentCallFormat {
public:
    // The operation `name` of a component's class, or of a scene object itself.
    static const OperationInfo* FindOperationOn(Object* target, std::string_view name);
    // Reads "target" and "operation" of one call; a target that is a scene object may stand for
    // the first of its components that has the operation (then `target` becomes that component).
    static bool ReadTarget(const nlohmann::json& call, RefResolver& refs, Object*& target,
                           const OperationInfo*& op, std::string& error);
    static bool ArgumentFromJson(const nlohmann::json& j, ArgKind kind, RefResolver& refs, CallArgument& out,
                                 std::string& error);
    static nlohmann::json ArgumentToJson(const CallArgument& a, const SaveContext& ctx);

    // One stored call: its target and operation, and (when `readArgument`) its argument for the
    // operation's kind. `op` is the operation found.
    static bool ReadCall(const nlohmann::json& call, RefResolver& refs, bool readArgument, PersistentCall& out,
                         const OperationInfo*& op, std::string& error);
    // The file form of one call; the argument is left out when there is none or `writeArgument` is false.
    static nlohmann::json WriteCall(const PersistentCall& call, const SaveContext& ctx, bool writeArgument = true);
    // Points a copied call at the copies of its target and of an object argument.
    static void Remap(PersistentCall& call, const RefRemap& map);

    // Reads an array of calls, each with `readOne(json, Call&, error)`. A bad call is left out and
    // the first problem is reported as "call <index>: ...".
    template <class Call, class ReadOne>
    static bool ReadCalls(const nlohmann::json& j, std::vector<Call>& out, std::string& error, ReadOne readOne) {
        out.clear();
        if (!j.is_array()) return error = "expected an array of calls", false;
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            Call call;
            std::string problem;
            if (!readOne(j[i], call, problem)) {
                if (ok) error = "call " + std::to_string(i) + ": " + problem;
                ok = false;
                continue;
            }
            out.push_back(std::move(call));
        }
        return ok;
    }
};

}  // namespace engine
