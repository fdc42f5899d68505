#pragma once

namespace engine {

// The fixed edges of a 9-sliced picture, in pixels of the source picture.
struct SliceBorders {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr bool IsZero() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    constexpr bool operator==(const SliceBorders&) const = default;
};

}  // namespace engine
