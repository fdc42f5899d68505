#pragma once
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace shell {

// Text helpers for log lines.
class StringXts {
public:
    // Development trace lines; a release build prints nothing and builds no text.
    static void LogEditor(std::string_view value);
    static void LogEditor(std::string_view value, engine::Color color);

    // "<color=#RRGGBB>value</color>": each channel clamped to 0..1, times 255, rounded half to
    // even, as two upper-case hex digits; alpha is ignored and NaN counts as 0.
    static std::string Color(std::string_view value, engine::Color color);
};

}  // namespace shell
