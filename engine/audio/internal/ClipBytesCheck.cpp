/*
 * Turns away empty data and sizes above the int maximum, as decoders take the length as an int.
 */
#include "engine/audio/internal/ClipBytesCheck.h"

#include <limits>

namespace engine::internal {

std::optional<std::string> ClipBytesProblem(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return "no data";
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return "too large";
    return std::nullopt;
}

}  // namespace engine::internal
