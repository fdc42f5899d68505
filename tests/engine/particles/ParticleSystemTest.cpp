/*
 * Runs particle systems in a small world, advances it by fixed time steps and checks how many
 * particles exist, how they move and how they are drawn. Make builds a system on a dormant object,
 * applies the test's settings and wakes it; Steps then moves the world's clock, and the assertions
 * read the particles through the returned pointer. Settings have to be in place before the wake,
 * because a system that plays on awake fires its first burst right there, before any step. Counts
 * are compared exactly, so changing a rate, a duration or a step length means working out the
 * expected number again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/MediaClasses.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderDevice.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterMediaClasses(); }

    // A system set up before it wakes (so playOnAwake sees the settings), with a long life and no
    // emission unless the test asks.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup) {
        SceneObject* o = world.CreateDormantObject("Sparkles", nullptr, false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->emissionRate = 0;
        ps->startLifetime = 100;
        ps->duration = 100;
        // A fixed seed keeps the random spread and start positions the same from run to run.
        ps->randomSeed = 7;
        // Runs after the defaults above, so a test can override them.
        setup(*ps);
        world.Wake(*o);
        return ps;
    }
    // Passes one length for both time arguments of the world, so game time and unscaled time
    // advance alike. A test that needs them to differ calls world.Step itself.
    void Steps(int n, double seconds) {
        for (int i = 0; i < n; ++i) world.Step(seconds, seconds);
    }

    // New for every test, because GoogleTest constructs a fresh fixture each time. Within one
    // test, the systems built by Make share it and advance together.
    World world;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndBurstsAtEachCycle) {
    struct Case {
        const char* name;
        float rate;
        int burst;
        float duration;
        bool looping;
        int steps;
        double step;
        int expected;
    };
    // Emission is rate × time with the fraction kept: 10 × 0.25 gives 2.5 per step and 10 after
    // four. Bursts fire at time 0 and at each loop boundary reached, so 8 × 0.25 = 2 seconds of a
    // 1 second loop bursts at 0, 1 and 2, giving 3 × 4 = 12. A single 2 second step over a 0.5
    // second loop must not skip boundaries: 0, 0.5, 1, 1.5 and 2 give 5 × 2 = 10.
    const Case cases[] = {
        {"10 per second in tenths", 10, 0, 100, true, 10, 0.1, 10},
        {"10 per second in quarters", 10, 0, 100, true, 4, 0.25, 10},
        {"fractions carry over", 3, 0, 100, true, 10, 0.1, 3},
        {"a burst at play", 0, 5, 100, true, 3, 0.1, 5},
        {"a burst per loop", 0, 4, 1, true, 8, 0.25, 12},
        {"one cycle only", 10, 0, 1, false, 8, 0.25, 10},
        {"one long step of a short loop", 0, 2, 0.5, true, 1, 2, 10},
    };
    // Systems from earlier rows stay in the world and go on being stepped; only the newest one is
    // counted.
    for (const Case& c : cases) {
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.emissionRate = c.rate;
            p.burstCount = c.burst;
            p.duration = c.duration;
            p.looping = c.looping;
        });
        Steps(c.steps, c.step);
        EXPECT_EQ(ps->ParticleCount(), c.expected) << c.name;
    }
}

TEST_F(ParticleSystemTest, OneCycleStopsEmittingButLetsItsParticlesLive) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emissionRate = 10;
        p.duration = 1;
        p.looping = false;
        p.startLifetime = 2;
    });
    // Four steps make 1 second, the whole duration, so the system stops by itself after 10 × 1
    // particles. It still counts as alive while particles remain.
    Steps(4, 0.25);
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_EQ(ps->ParticleCount(), 10);
    EXPECT_TRUE(ps->IsAlive());
    // Two more seconds equal the lifetime, so even the particles born last are gone.
    Steps(8, 0.25);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesExpireAfterTheirLifetime) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.burstCount = 3;
        p.startLifetime = 1;
    });
    // Steps of 0.25 add up without rounding error, so the age meets the lifetime of 1 exactly on
    // the fourth step.
    Steps(3, 0.25);
    EXPECT_EQ(ps->ParticleCount(), 3);
    EXPECT_NEAR(ps->Particles()[0].age, 0.75f, 1e-6);
    Steps(1, 0.25);
    EXPECT_EQ(ps->ParticleCount(), 0) << "gone on the frame their age reaches the lifetime";

    // With a steady rate the population settles at rate × lifetime.
    ParticleSystem* steady = Make([](ParticleSystem& p) {
        p.emissionRate = 10;
        p.startLifetime = 0.5f;
    });
    Steps(20, 0.1);
    EXPECT_EQ(steady->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, PauseFreezesEverythingAndPlayResumes) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emissionRate = 10;
        p.startSpeed = 1;
        p.startLifetime = 1;
    });
    Steps(3, 0.1);
    ASSERT_EQ(ps->ParticleCount(), 3);
    ps->Pause();
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_FALSE(ps->IsPlaying());
    // A copy, since the system's own list is compared with it after more steps.
    const std::vector<Particle> before = ps->Particles();
    // Two seconds, twice the lifetime: without the pause these particles would have expired.
    Steps(20, 0.1);
    ASSERT_EQ(ps->ParticleCount(), 3) << "no emission and no expiry while paused";
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps->Particles()[i].position, before[i].position);
        EXPECT_EQ(ps->Particles()[i].age, before[i].age);
    }
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    // One step adds 10 × 0.1 = 1 particle, which shows that the paused time is not made up
    // afterwards.
    Steps(1, 0.1);
    EXPECT_EQ(ps->ParticleCount(), 4);
    EXPECT_NE(ps->Particles()[0].position, before[0].position);
}

TEST_F(ParticleSystemTest, StopEndsEmissionClearRemovesParticles) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emissionRate = 10;
        p.startLifetime = 1;
    });
    Steps(5, 0.1);
    ps->Stop();
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_EQ(ps->ParticleCount(), 5) << "stopping lets the living particles run out";
    // The oldest particle is still younger than 1 second here, so nothing has expired yet; the ten
    // steps after that take all of them past it.
    Steps(3, 0.1);
    EXPECT_EQ(ps->ParticleCount(), 5);
    Steps(10, 0.1);
    EXPECT_EQ(ps->ParticleCount(), 0);

    ps->Play();
    Steps(5, 0.1);
    // With true, the living particles are removed at once instead of running out.
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);

    ps->Play();
    Steps(3, 0.1);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying()) << "clearing does not stop";
    Steps(2, 0.1);
    EXPECT_EQ(ps->ParticleCount(), 2);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndBursts) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emissionRate = 100;
        p.burstCount = 50;
        p.maxParticles = 5;
        p.startLifetime = 1;
    });
    // Checked before any step: the burst of 50 already happened during the wake.
    EXPECT_EQ(ps->ParticleCount(), 5) << "the burst is cut at the cap";
    Steps(9, 0.1);
    EXPECT_EQ(ps->ParticleCount(), 5);
    ps->Emit(3);
    EXPECT_EQ(ps->ParticleCount(), 5);
    Steps(1, 0.1);  // the first five expire; emission fills up again at once
    EXPECT_EQ(ps->ParticleCount(), 5);
    // An age near 0 shows that expiry comes before emission within a step. In the opposite order
    // the full system would refuse new particles and then lose the old ones, ending at 0.
    EXPECT_NEAR(ps->Particles()[0].age, 0, 1e-6);
}

TEST_F(ParticleSystemTest, ParticlesMoveFromTheEmitterWithSpeedGravityAndColourOverLife) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.GetTransform().SetPosition({3, 4, 0});
        p.GetTransform().SetRotation(90);
        p.burstCount = 1;
        p.direction = {2, 0, 0};  // normalised
        p.spreadAngle = 0;
        p.startSpeed = 2;
        p.gravity = {0, -10, 0};
        p.startLifetime = 1;
        p.startSize = 0.5f;
        p.startColor = Color(1, 0, 0, 1);
        p.endColor = Color(1, 1, 0, 0);
    });
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_EQ(ps->Particles()[0].position, Vector3(3, 4, 0));
    // Moved after the burst, so a particle that followed its emitter would fail the position
    // checks below.
    ps->GetTransform().SetPosition({100, 100, 0});  // particles live in world space
    Steps(1, 0.5);
    const Particle& p = ps->Particles()[0];
    // Turned 90°: +x becomes +y. Velocity (0, 2) - 10 × 0.5 = (0, -3), then position += v × dt.
    EXPECT_NEAR(p.velocity.x, 0, 1e-5);
    EXPECT_NEAR(p.velocity.y, -3, 1e-5);
    EXPECT_NEAR(p.position.x, 3, 1e-5);
    EXPECT_NEAR(p.position.y, 2.5, 1e-5);
    EXPECT_EQ(p.size, 0.5f);
    // Half of the lifetime has passed, so the colour is midway: green 0 to 1 gives 0.5 and alpha 1
    // to 0 gives 0.5.
    EXPECT_EQ(p.color, Color(1, 0.5f, 0, 0.5f));
}

TEST_F(ParticleSystemTest, SpreadAndRadiusStayWithinTheirBounds) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.burstCount = 200;
        p.spreadAngle = 90;
        p.emitRadius = 2;
        p.startSpeed = 1;
    });
    ASSERT_EQ(ps->ParticleCount(), 200);
    // spreadAngle is the full cone, so 90 allows 45 to either side, and at speed 1 the upward part
    // of the velocity is at least cos 45°, about 0.707. The small tolerances absorb float
    // rounding.
    for (const Particle& p : ps->Particles()) {
        EXPECT_LE(Vector3::Distance(p.position, {0, 0, 0}), 2 + 1e-5);
        // Within ±45° of +y.
        EXPECT_GE(p.velocity.y, std::cos(45 * 3.14159265f / 180) - 1e-4)
            << p.velocity.x << ", " << p.velocity.y;
        EXPECT_NEAR(p.velocity.Magnitude(), 1, 1e-5);
    }
}

TEST_F(ParticleSystemTest, PlayOnAwakeAndTimeChoice) {
    ParticleSystem* idle = Make([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.emissionRate = 10;
    });
    ParticleSystem* scaled = Make([](ParticleSystem& p) { p.emissionRate = 10; });
    ParticleSystem* unscaled = Make([](ParticleSystem& p) {
        p.emissionRate = 10;
        p.useUnscaledTime = true;
    });
    EXPECT_TRUE(idle->IsStopped());
    EXPECT_TRUE(scaled->IsPlaying());
    // The first argument drives unscaled time and the second game time. Five steps of 0.1 at 10
    // per second give the unscaled system 5 particles, while the scaled one sees no time pass.
    for (int i = 0; i < 5; ++i) world.Step(0.1, 0);  // game paused
    EXPECT_EQ(idle->ParticleCount(), 0);
    EXPECT_EQ(scaled->ParticleCount(), 0);
    EXPECT_EQ(unscaled->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, DisabledSystemDoesNotSimulate) {
    ParticleSystem* ps = Make([](ParticleSystem& p) { p.emissionRate = 10; });
    Steps(2, 0.1);
    ps->GetSceneObject()->SetActive(false);
    Steps(5, 0.1);
    EXPECT_EQ(ps->ParticleCount(), 2);
    ps->GetSceneObject()->SetActive(true);
    // One particle for one step: the time spent inactive is not caught up.
    Steps(1, 0.1);
    EXPECT_EQ(ps->ParticleCount(), 3) << "still playing after re-enabling";
}

TEST_F(ParticleSystemTest, DrawsEachParticleAsASquareOfItsSizeAndColourWhereTheCameraPutsIt) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.burstCount = 1;
        p.startSpeed = 0;
        p.startSize = 1;  // 10 pixels at 10 pixels per unit
        p.startColor = Color(1, 0, 0, 1);
        p.GetTransform().SetPosition({2, 1, 0});
    });
    auto device = RenderDevice::CreateHeadless(40, 40);
    ASSERT_TRUE(device);
    // World (0, 0) at the screen's centre, y up, 10 pixels per unit.
    auto worldToScreen = [](Vector3 w) { return Vector2(20 + w.x * 10, 20 - w.y * 10); };
    device->BeginFrame(Color::Black());
    ps->Draw(*device, worldToScreen);
    // Captured between BeginFrame and EndFrame, while the frame is still open.
    std::optional<Image> frame = device->CaptureFrame();
    device->EndFrame();
    ASSERT_TRUE(frame);
    // The square spans x 35..45 (clipped at 40) and y 5..15.
    EXPECT_EQ(frame->At(36, 6), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(frame->At(39, 14), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(frame->At(33, 10), (Color32{0, 0, 0, 255})) << "left of the square";
    EXPECT_EQ(frame->At(37, 17), (Color32{0, 0, 0, 255})) << "below the square";
    EXPECT_EQ(frame->At(20, 20), (Color32{0, 0, 0, 255}));
}

}  // namespace
