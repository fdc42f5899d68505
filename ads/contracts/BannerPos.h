#pragma once
// Where a banner sits on the screen. Adapters map it to their SDK's codes and reject the ones
// their SDK lacks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ads {

enum class BannerPos : std::int32_t {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    BOTTOM_LEFT = 3,
    BOTTOM_CENTER = 4,
    BOTTOM_RIGHT = 5,
    CENTER_LEFT = 6,
    CENTER_CENTER = 7,
    CENTER_RIGHT = 8,
};

// The member name ("TOP_CENTER"), or the number for a value outside the enumeration.
std::string ToString(BannerPos value);

}  // namespace ads

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<ads::BannerPos> {
    static constexpr std::array<std::string_view, 9> names{"TOP_LEFT",    "TOP_CENTER",    "TOP_RIGHT",
                                                           "BOTTOM_LEFT", "BOTTOM_CENTER", "BOTTOM_RIGHT",
                                                           "CENTER_LEFT", "CENTER_CENTER", "CENTER_RIGHT"};
};
}  // namespace engine
