/*
 * Tests a component that swings an object's scale between two vectors along a sine wave, on either
 * real or game time. The tests step a world by fixed amounts and compare the local scale with the
 * share of the way from start to target. The wave begins at the midpoint, so the first frame shows
 * a share of 0.5.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/scene/PulseBySin.h"

using namespace engine;

namespace {

// The three axes differ on purpose: x spans 1, y spans 2 and z does not move, so mixed-up axes
// would be noticed.
game::PulseBySin* MakePulse(World& world, bool unscaled) {
    auto* pulse = world.CreateObject("Badge")->AddComponent<game::PulseBySin>();
    pulse->start = {1, 1, 1};
    pulse->target = {2, 3, 1};
    pulse->time = 0.5f;
    pulse->useUnscaledTime = unscaled;
    return pulse;
}

TEST(PulseBySinTest, HalfAPulsePerSecondGoesStartTargetStartEveryTwoSeconds) {
    World world;
    game::PulseBySin* pulse = MakePulse(world, true);
    struct Case {
        double at;  // seconds since the first frame
        float t;    // share of the way from start to target
    };
    // At 0.5 pulses per second a cycle lasts 2 s, so 0.5 s is a quarter wave: the share is 1 and
    // the scale is (2, 3, 1).
    const Case cases[] = {{0, 0.5f}, {0.5, 1}, {1, 0.5f}, {1.5, 0}, {2, 0.5f}, {2.5, 1}, {3.5, 0}};
    world.Step(0.0);
    double now = 0;
    for (const Case& c : cases) {
        while (now < c.at - 1e-9) {
            world.Step(0.125);
            now += 0.125;
        }
        Vector3 s = pulse->GetTransform().LocalScale();
        EXPECT_NEAR(s.x, 1 + c.t, 1e-4) << "at " << c.at;
        EXPECT_NEAR(s.y, 1 + 2 * c.t, 1e-4) << "at " << c.at;
        EXPECT_NEAR(s.z, 1, 1e-6) << "at " << c.at;
        EXPECT_GE(pulse->a, 0.f);
        EXPECT_LT(pulse->a, 6.2832f);
    }
}

TEST(PulseBySinTest, UnscaledPulseRunsWhilePausedScaledOneHolds) {
    World world;
    game::PulseBySin* real = MakePulse(world, true);
    game::PulseBySin* scaled = MakePulse(world, false);
    world.Step(0.0);
    Time::SetTimeScale(0);
    for (int i = 0; i < 4; ++i) world.Step(0.125);  // half a second of real time
    EXPECT_NEAR(real->GetTransform().LocalScale().x, 2, 1e-4);
    EXPECT_NEAR(scaled->GetTransform().LocalScale().x, 1.5f, 1e-4);
}

TEST(PulseBySinTest, BadSpeedDoesNotBreakTheScale) {
    World world;
    game::PulseBySin* pulse = MakePulse(world, true);
    pulse->time = std::numeric_limits<float>::quiet_NaN();
    world.Step(0.1);
    Vector3 s = pulse->GetTransform().LocalScale();
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    pulse->time = 0.5f;
    world.Step(0.5);
    // Reaching 2 after exactly a quarter wave shows that the bad frame neither spoiled nor
    // advanced the phase.
    EXPECT_NEAR(pulse->GetTransform().LocalScale().x, 2, 1e-4);
}

}  // namespace
