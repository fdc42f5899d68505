#include "engine/core/ShortestScientific.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace engine {

std::string ShortestScientific(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec == std::errc()) return std::string(buffer, end);
    // Cannot happen with this buffer size; 17 digits always read back.
    std::snprintf(buffer, sizeof buffer, "%.16e", value);
    return buffer;
}

}  // namespace engine
