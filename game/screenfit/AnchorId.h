#pragma once
// The nine points of a view a world object can be pinned to.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/TypeOps.h"

namespace game {

enum class AnchorId : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::AnchorId> {
    static constexpr std::array<std::string_view, 9> names{"TopLeft",    "TopCenter",    "TopRight",
                                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                           "BottomLeft", "BottomCenter", "BottomRight"};
};
}  // namespace engine
