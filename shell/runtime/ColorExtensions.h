#pragma once
#include "engine/math/Color.h"

namespace shell {

class ColorExtensions {
public:
    // The same red, green and blue with the given alpha.
    static constexpr engine::Color WithAlpha(engine::Color color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }
};

}  // namespace shell
