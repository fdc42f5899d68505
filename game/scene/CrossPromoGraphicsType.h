#pragma once
// The kinds of house-ad picture; there is no 0.
#include <cstdint>

namespace game {

enum class CrossPromoGraphicsType : std::int32_t {
    Splash = 1,
    Banner = 2,
    Icon = 3,
};

}  // namespace game
