/*
 * Builds the line through the virtual ScriptName, so an override changes the prefix too.
 */
#include "shell/runtime/BaseLogScript.h"

#include "engine/log/Log.h"

namespace shell {

void BaseLogScript::ScriptLog(std::string_view text) const {
    std::string line = ScriptName();
    line += " - ";
    line += text;
    engine::Log::Info(line);
}

}  // namespace shell
