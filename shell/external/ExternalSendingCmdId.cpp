#include "shell/external/ExternalSendingCmdId.h"

#include "shell/external/internal/EnumNameText.h"

namespace shell {

std::string ToString(ExternalSendingCmdId value) { return internal::EnumNameText(value); }

}  // namespace shell
