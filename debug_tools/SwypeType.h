#pragma once
// One recognised pointer gesture of the secret switch-on sequence.
#include <array>
#include <cstdint>
#include <string_view>

namespace debug_tools {

enum class SwypeType : std::int32_t {
    None = 0,   // not a gesture
    Up = 1,     // screen y grew (y grows upwards)
    Down = 2,
    Left = 3,
    Right = 4,
    Tap = 5,    // shorter than the swipe threshold
};

}  // namespace debug_tools

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<debug_tools::SwypeType> {
    static constexpr std::array<std::string_view, 6> names{"None", "Up", "Down", "Left", "Right", "Tap"};
};
}  // namespace engine
