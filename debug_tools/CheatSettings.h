#pragma once
#include <string>
#include <vector>

namespace debug_tools {

struct CheatSettings {
    // Panels that only some games have; tool lists may name them.
    static inline const std::vector<std::string> OptionallyCheatPanelsIds = {"DailyEvents"};
};

}  // namespace debug_tools
