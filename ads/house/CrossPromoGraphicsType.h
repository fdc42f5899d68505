#pragma once
// The kinds of house-ad picture; there is no 0. The kind's name ends the picture's resource name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ads {

enum class CrossPromoGraphicsType : std::int32_t {
    Splash = 1,
    Banner = 2,
    Icon = 3,
};

// The member name ("Banner"), or the number for any other value.
std::string ToString(CrossPromoGraphicsType value);

}  // namespace ads

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<ads::CrossPromoGraphicsType> {
    // Value 0 is no member; its entry is its number, as every other non-member is written.
    static constexpr std::array<std::string_view, 4> names{"0", "Splash", "Banner", "Icon"};
};
}  // namespace engine
