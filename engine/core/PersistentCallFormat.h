#pragma once
// How persistent bindings (target, operation, argument) are read from and written to scene files;
// shared by every event type that stores bindings.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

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
};

}  // namespace engine
