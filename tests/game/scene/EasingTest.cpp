/*
 * Checks the easing functions against values worked out by hand. A table pairs a function with its
 * value at 0.5, and one test runs the whole table through the start, the middle and the end. A
 * second test covers what those three points miss: overshoot, the joints between bounce arcs and
 * the mirror relation of in and out.
 */
#include "game/scene/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using game::Easing;

namespace {

// One table row; f is a plain function pointer, so an entry must be a static function from float
// to float. In and Out mirror each other, so their midpoints add up to 1, as 0.125 and 0.875 do
// for Cubic. Elastic.InOut gives 0.5 * sin(-π/2) + 1 = 0.5.
struct Curve {
    const char* name;
    float (*f)(float);
    float atHalf;
};

// Values at 0.5 from the closed forms of each equation.
const Curve CURVES[] = {
    {"Linear", Easing::Linear, 0.5f},
    {"Quadratic.In", Easing::Quadratic::In, 0.25f},
    {"Quadratic.Out", Easing::Quadratic::Out, 0.75f},
    {"Quadratic.InOut", Easing::Quadratic::InOut, 0.5f},
    {"Cubic.In", Easing::Cubic::In, 0.125f},
    {"Cubic.Out", Easing::Cubic::Out, 0.875f},
    {"Cubic.InOut", Easing::Cubic::InOut, 0.5f},
    {"Quartic.In", Easing::Quartic::In, 0.0625f},
    {"Quartic.Out", Easing::Quartic::Out, 0.9375f},
    {"Quartic.InOut", Easing::Quartic::InOut, 0.5f},
    {"Quintic.In", Easing::Quintic::In, 0.03125f},
    {"Quintic.Out", Easing::Quintic::Out, 0.96875f},
    {"Quintic.InOut", Easing::Quintic::InOut, 0.5f},
    {"Sinusoidal.In", Easing::Sinusoidal::In, 1 - std::sqrt(0.5f)},
    {"Sinusoidal.Out", Easing::Sinusoidal::Out, std::sqrt(0.5f)},
    {"Sinusoidal.InOut", Easing::Sinusoidal::InOut, 0.5f},
    {"Exponential.In", Easing::Exponential::In, 0.03125f},
    {"Exponential.Out", Easing::Exponential::Out, 0.96875f},
    {"Exponential.InOut", Easing::Exponential::InOut, 0.5f},
    {"Circular.In", Easing::Circular::In, 1 - std::sqrt(0.75f)},
    {"Circular.Out", Easing::Circular::Out, std::sqrt(0.75f)},
    {"Circular.InOut", Easing::Circular::InOut, 0.5f},
    // -2^-5 * sin(-0.6 * 5π) = -(1/32) * sin(-3π) = 0 (to float precision)
    {"Elastic.In", Easing::Elastic::In, -0.03125f * std::sin(-0.6f * 5 * 3.14159265f)},
    {"Elastic.Out", Easing::Elastic::Out, 0.03125f * std::sin(0.4f * 5 * 3.14159265f) + 1},
    {"Elastic.InOut", Easing::Elastic::InOut, 0.5f * std::sin(-0.1f * 5 * 3.14159265f) + 1},
    {"Back.In", Easing::Back::In, 0.125f * 2.70158f - 0.25f * 1.70158f},
    {"Back.Out", Easing::Back::Out, 1 - (0.125f * 2.70158f - 0.25f * 1.70158f)},
    {"Back.InOut", Easing::Back::InOut, 0.5f},
    {"Bounce.In", Easing::Bounce::In, 0.234375f},
    {"Bounce.Out", Easing::Bounce::Out, 0.765625f},
    {"Bounce.InOut", Easing::Bounce::InOut, 0.5f},
};

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndHasItsMidpoint) {
    for (const Curve& c : CURVES) {
        // The tight tolerance matters for curves built on powers of two: 2^-10 is about 0.001, so
        // an exponential curve has to return its end values exactly and not just approach them.
        EXPECT_NEAR(c.f(0), 0, 1e-6) << c.name;
        EXPECT_NEAR(c.f(1), 1, 1e-6) << c.name;
        EXPECT_NEAR(c.f(0.5f), c.atHalf, 1e-5) << c.name;
    }
}

TEST(EasingTest, BackOvershootsAndBounceHitsItsBreakpoints) {
    // At 0.2 the cubic gives 0.008 * 2.70158 - 0.04 * 1.70158, about -0.046; Out at 0.8 mirrors
    // this to about 1.046.
    EXPECT_LT(Easing::Back::In(0.2f), 0);
    EXPECT_GT(Easing::Back::Out(0.8f), 1);
    // The arcs meet at a height of 1. Because 2.75 squared is 7.5625, the first arc gives 7.5625 *
    // (1 / 2.75)^2 = 1, and the second ends at 0.25 + 0.75 = 1. A wrong offset in one arc would
    // show as a jump here.
    EXPECT_NEAR(Easing::Bounce::Out(1 / 2.75f), 1.0f, 1e-5);
    EXPECT_NEAR(Easing::Bounce::Out(2 / 2.75f), 1.0f, 1e-5);
    EXPECT_NEAR(Easing::Bounce::Out(2.5f / 2.75f), 1.0f, 1e-5);
    EXPECT_NEAR(Easing::Bounce::In(0.3f), 1 - Easing::Bounce::Out(0.7f), 1e-6);
}

}  // namespace
