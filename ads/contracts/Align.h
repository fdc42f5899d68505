#pragma once
// Vertical anchoring of a screen element relative to the banner and the safe area.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ads {

enum class Align : std::int32_t {
    None = 0,
    Top = 1,
    Bottom = 2,
    Full = 3,
    FullScreen = 4,
};

// The member name ("Top"), or the number for a value outside the enumeration.
std::string ToString(Align value);

}  // namespace ads

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<ads::Align> {
    static constexpr std::array<std::string_view, 5> names{"None", "Top", "Bottom", "Full", "FullScreen"};
};
}  // namespace engine
