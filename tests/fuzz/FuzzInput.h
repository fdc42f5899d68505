#pragma once
// What every fuzz target needs: the input as text, and a quiet log (a reader's error lines are
// expected output, not findings).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log/Log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
}

}  // namespace fuzz
