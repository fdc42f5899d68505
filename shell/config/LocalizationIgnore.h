#pragma once
#include <string>
#include <vector>

namespace shell {

struct LocalizationIgnore {
    // Texts the localisation should leave alone; none in this game, and nothing reads it.
    static inline const std::vector<std::string> List{};
};

}  // namespace shell
