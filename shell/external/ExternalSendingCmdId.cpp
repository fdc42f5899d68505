/*
 * Gets a command's text from the engine's lookup over the EnumNames table.
 */
#include "shell/external/ExternalSendingCmdId.h"

#include "engine/core/EnumNames.h"

namespace shell {

std::string ToString(ExternalSendingCmdId value) { return engine::EnumText(value); }

}  // namespace shell
