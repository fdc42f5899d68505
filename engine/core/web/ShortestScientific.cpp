#include "engine/core/ShortestScientific.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

// The fewest digits that read back as the same value, which is what to_chars gives.
std::string ShortestScientific(double value) {
    char buffer[64];
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

}  // namespace engine
