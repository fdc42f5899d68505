#pragma once
// Where text, or a group of children, sits inside a rectangle.
#include <array>
#include <string_view>

#include "engine/core/TypeOps.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::string_view, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
};

// (0, 0) upper-left ... (1, 1) lower-right: fractions of the free space before the content,
// measured from the left and from the top.
constexpr Vector2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    if (i < 0 || i > 8) i = 0;
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
