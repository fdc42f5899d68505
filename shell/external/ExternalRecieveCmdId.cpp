#include "shell/external/ExternalRecieveCmdId.h"

#include "shell/external/internal/EnumNameText.h"

namespace shell {

std::string ToString(ExternalRecieveCmdId value) { return internal::EnumNameText(value); }

std::optional<ExternalRecieveCmdId> ParseExternalRecieveCmdId(std::string_view text) {
    return internal::ParseEnumName<ExternalRecieveCmdId>(text);
}

}  // namespace shell
