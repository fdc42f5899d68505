#pragma once
// The name of a parameterised test's row from the row's description, as the test framework takes
// names (letters, digits and '_'): "0.1 s after" -> "0_1SAfter", "not started, then started" ->
// "NotStartedThenStarted".
#include <cctype>
#include <string>
#include <string_view>

namespace test {

inline std::string CaseName(std::string_view what) {
    std::string name;
    bool wordStart = true;
    for (char c : what) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            name += wordStart ? static_cast<char>(std::toupper(u)) : c;
            wordStart = false;
        } else {
            if (c == '.' && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
                name += '_';
            wordStart = true;
        }
    }
    return name;
}

}  // namespace test
