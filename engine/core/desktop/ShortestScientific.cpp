#include "engine/core/ShortestScientific.h"

#include <charconv>
#include <cassert>
#include <system_error>

namespace engine {

std::string ShortestScientific(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // 64 characters hold any double in its shortest scientific form.
    assert(ec == std::errc());
    (void)ec;
    return std::string(buffer, end);
}

}  // namespace engine
