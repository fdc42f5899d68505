#include "shell/external/ExternalRecieveCmdId.h"

#include <charconv>
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace shell {

std::string ToString(ExternalRecieveCmdId value) { return engine::EnumText(value); }

std::optional<ExternalRecieveCmdId> ParseExternalRecieveCmdId(std::string_view text) {
    if (auto byName = engine::EnumFromName<ExternalRecieveCmdId>(text)) return byName;
    // Otherwise only the plain decimal value of a member: no sign, no spaces.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return engine::EnumFromValue<ExternalRecieveCmdId>(number);
}

}  // namespace shell
