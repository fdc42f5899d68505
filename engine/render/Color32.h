#pragma once
// An 8-bit RGBA pixel, the storage form of images and of the frame buffer.
#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;

    // One 0..1 channel to a byte: clamped, rounded; NaN reads as 0.
    static std::uint8_t ToByte(float v) {
        if (!(v > 0)) return 0;
        if (v >= 1) return 255;
        return static_cast<std::uint8_t>(std::lround(v * 255.0f));
    }
    static Color32 FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace engine
