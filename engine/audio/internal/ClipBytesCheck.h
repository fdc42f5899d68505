#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::internal {

// Why bytes cannot be a clip before any decoder reads them (none, or more than the decoders can
// count), or nothing when they may be tried.
std::optional<std::string> ClipBytesProblem(std::span<const std::uint8_t> bytes);

}  // namespace engine::internal
