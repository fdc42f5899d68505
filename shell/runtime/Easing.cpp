/*
 * Maps linear progress k to eased progress, with every curve starting at 0 and ending at 1, up to
 * float rounding. The functions keep no state and do not clamp, so callers should pass k from 0 to
 * 1. In the InOut forms k is doubled and each half gets its own formula, the two meeting at 0.5.
 * Elastic and Back leave the 0 to 1 range on the way, so the result must not be used where
 * overshoot is not allowed.
 */
#include "shell/runtime/Easing.h"

#include <cmath>
#include <numbers>

namespace shell {
namespace {
constexpr float PI = std::numbers::pi_v<float>;
// Sets how far Back overshoots: with this value the curve dips to about -0.1 before it rises.
constexpr float BACK = 1.70158f;
// InOut halves each part's height, which would shrink the overshoot; the larger factor brings it
// back to about 0.1.
constexpr float BACK_IN_OUT = 1.70158f * 1.525f;
}  // namespace

float Easing::Linear(float k) { return k; }

float Easing::Quadratic::In(float k) { return k * k; }
float Easing::Quadratic::Out(float k) { return k * (2 - k); }
float Easing::Quadratic::InOut(float k) {
    k *= 2;
    if (k < 1) return 0.5f * k * k;
    k -= 1;
    // For k = 0.75 the doubled and shifted value is 0.5, giving -0.5 * (0.5 * -1.5 - 1) = 0.875.
    return -0.5f * (k * (k - 2) - 1);
}

float Easing::Cubic::In(float k) { return k * k * k; }
float Easing::Cubic::Out(float k) {
    k -= 1;
    return k * k * k + 1;
}
float Easing::Cubic::InOut(float k) {
    k *= 2;
    if (k < 1) return 0.5f * k * k * k;
    // Shifting by 2 makes k run from -1 to 0, so the cube climbs from -1 to 0 and the result from
    // 0.5 to 1.
    k -= 2;
    return 0.5f * (k * k * k + 2);
}

float Easing::Quartic::In(float k) { return k * k * k * k; }
float Easing::Quartic::Out(float k) {
    k -= 1;
    // The even power loses the sign of the shifted k, so it is subtracted from 1; the cubic and
    // quintic forms keep the sign and add.
    return 1 - k * k * k * k;
}
float Easing::Quartic::InOut(float k) {
    k *= 2;
    if (k < 1) return 0.5f * k * k * k * k;
    k -= 2;
    return -0.5f * (k * k * k * k - 2);
}

float Easing::Quintic::In(float k) { return k * k * k * k * k; }
float Easing::Quintic::Out(float k) {
    k -= 1;
    return k * k * k * k * k + 1;
}
float Easing::Quintic::InOut(float k) {
    k *= 2;
    if (k < 1) return 0.5f * k * k * k * k * k;
    k -= 2;
    return 0.5f * (k * k * k * k * k + 2);
}

float Easing::Sinusoidal::In(float k) { return 1 - std::cos(k * PI / 2); }
float Easing::Sinusoidal::Out(float k) { return std::sin(k * PI / 2); }
float Easing::Sinusoidal::InOut(float k) { return 0.5f * (1 - std::cos(PI * k)); }

// The power never reaches 0: at k = 0 it would give 1/1024, so the start is set exactly. Out has
// the same need at k = 1.
float Easing::Exponential::In(float k) { return k == 0 ? 0 : std::pow(1024.0f, k - 1); }
float Easing::Exponential::Out(float k) { return k == 1 ? 1 : 1 - std::pow(2.0f, -10 * k); }
float Easing::Exponential::InOut(float k) {
    if (k == 0) return 0;
    if (k == 1) return 1;
    k *= 2;
    if (k < 1) return 0.5f * std::pow(1024.0f, k - 1);
    return 0.5f * (-std::pow(2.0f, -10 * (k - 1)) + 2);
}

// Past 1 the root's argument turns negative and the result is not a number.
float Easing::Circular::In(float k) { return 1 - std::sqrt(1 - k * k); }
float Easing::Circular::Out(float k) {
    k -= 1;
    return std::sqrt(1 - k * k);
}
float Easing::Circular::InOut(float k) {
    k *= 2;
    if (k < 1) return -0.5f * (std::sqrt(1 - k * k) - 1);
    k -= 2;
    return 0.5f * (std::sqrt(1 - k * k) + 1);
}

// Amplitude 1 and period 0.4, so the phase shift is a quarter period.
float Easing::Elastic::In(float k) {
    if (k == 0) return 0;
    if (k == 1) return 1;
    // At k = 1 the sine is -1 and the power 1, so the wave itself arrives at 1; the check above
    // makes it exact.
    return -std::pow(2.0f, 10 * (k - 1)) * std::sin((k - 1.1f) * 5 * PI);
}
float Easing::Elastic::Out(float k) {
    if (k == 0) return 0;
    if (k == 1) return 1;
    return std::pow(2.0f, -10 * k) * std::sin((k - 0.1f) * 5 * PI) + 1;
}
float Easing::Elastic::InOut(float k) {
    if (k == 0) return 0;
    if (k == 1) return 1;
    k *= 2;
    if (k < 1) return -0.5f * std::pow(2.0f, 10 * (k - 1)) * std::sin((k - 1.1f) * 5 * PI);
    return 0.5f * std::pow(2.0f, -10 * (k - 1)) * std::sin((k - 1.1f) * 5 * PI) + 1;
}

// At k = 0.5 this gives 0.25 * (1.35079 - 1.70158), about -0.088.
float Easing::Back::In(float k) { return k * k * ((BACK + 1) * k - BACK); }
float Easing::Back::Out(float k) {
    k -= 1;
    return k * k * ((BACK + 1) * k + BACK) + 1;
}
float Easing::Back::InOut(float k) {
    k *= 2;
    if (k < 1) return 0.5f * (k * k * ((BACK_IN_OUT + 1) * k - BACK_IN_OUT));
    k -= 2;
    return 0.5f * (k * k * ((BACK_IN_OUT + 1) * k + BACK_IN_OUT) + 2);
}

// Out run backwards and upside down, so the bounces come first.
float Easing::Bounce::In(float k) { return 1 - Out(1 - k); }
float Easing::Bounce::Out(float k) {
    // Four parabolas of one steepness; 7.5625 is 2.75 squared, so the first reaches 1 at k = 1 /
    // 2.75.
    if (k < 1 / 2.75f) return 7.5625f * k * k;
    if (k < 2 / 2.75f) {
        // Centres the arc on its lowest point, 0.75. For k = 0.5 the offset is about -0.045 and
        // the result 0.765625.
        k -= 1.5f / 2.75f;
        return 7.5625f * k * k + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        k -= 2.25f / 2.75f;
        return 7.5625f * k * k + 0.9375f;
    }
    k -= 2.625f / 2.75f;
    return 7.5625f * k * k + 0.984375f;
}
float Easing::Bounce::InOut(float k) {
    if (k < 0.5f) return In(k * 2) * 0.5f;
    return Out(k * 2 - 1) * 0.5f + 0.5f;
}

}  // namespace shell
