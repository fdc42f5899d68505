/*
 * Runs coroutine routines through World::Step and checks in which frame each one resumes, ends, or
 * is stopped. The fixture gives each test a new world with a Quiet component as owner. A test
 * starts a routine on that owner, steps the world by hand, and reads what the routine wrote into a
 * vector, counter or flag passed by reference. Those references stay in the suspended coroutine,
 * so the variables must live as long as it can resume. Time scale and frame count are static, so
 * tests restore the scale and compare frames relative to one another.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Quiet has no update work of its own, so whatever a test sees happen comes from the
        // routines. The world owns the component; the fixture only keeps a raw pointer, which is
        // stale once a test destroys the owner's object.
        owner = world.CreateObject("owner")->AddComponent<test::Quiet>();
    }
    World world;
    test::Quiet* owner = nullptr;
    std::vector<std::string> trace;
};

// Two waits split the body into three parts: one runs at the start and two more need a step each.
Routine Steps(std::vector<std::string>& trace) {
    trace.push_back("first");
    co_await WaitForNextFrame();
    trace.push_back("second");
    co_await WaitForNextFrame();
    trace.push_back("third");
}

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    RoutineHandle h = owner->StartRoutine(Steps(trace));
    // The part before the first wait runs inside StartRoutine, before any step.
    EXPECT_EQ(trace, std::vector<std::string>{"first"});
    EXPECT_TRUE(owner->IsRoutineRunning(h));
    world.Step(0.016);
    EXPECT_EQ(trace.back(), "second");
    world.Step(0.016);
    EXPECT_EQ(trace.back(), "third");
    // The last part runs to the end of the body in the second step, and the routine is already
    // gone from the world's count when that step returns.
    EXPECT_FALSE(owner->IsRoutineRunning(h));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

Routine WaitGame(double seconds, bool& done) {
    co_await WaitForSeconds(seconds);
    done = true;
}
Routine WaitReal(double seconds, bool& done) {
    co_await WaitForSecondsRealtime(seconds);
    done = true;
}

// Thirty steps of 0.1 make 3 s of real time, well past the 1 s wait, while scale 0 adds nothing to
// game time.
TEST_F(RoutineTest, GameWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    bool gameDone = false, realDone = false;
    owner->StartRoutine(WaitGame(1.0, gameDone));
    owner->StartRoutine(WaitReal(1.0, realDone));
    Time::SetTimeScale(0);
    for (int i = 0; i < 30; ++i) world.Step(0.1);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    // Needed for the second half, and it also leaves the static scale at 1 for the tests that
    // follow.
    Time::SetTimeScale(1);
    for (int i = 0; i < 9; ++i) world.Step(0.1);
    EXPECT_FALSE(gameDone);  // 0.9 s of game time so far
    // 0.9 + 0.11 = 1.01, a little over the wait, so the rounding of repeated 0.1 steps can't
    // decide the result.
    world.Step(0.11);
    EXPECT_TRUE(gameDone);
}

// The second argument of Step is what the game wait counts: after 1.0 with 0.25 it stands at 0.25,
// and 0.0 with 0.25 brings it to 0.5. Both values are exact in binary, so the wait must end on
// reaching its limit, not only on passing it.
TEST_F(RoutineTest, GameWaitCountsTheSteppedGameDuration) {
    bool done = false;
    owner->StartRoutine(WaitGame(0.5, done));
    world.Step(1.0, 0.25);
    EXPECT_FALSE(done);
    world.Step(0.0, 0.25);
    EXPECT_TRUE(done);
}

Routine Inner(std::vector<std::string>& trace) {
    trace.push_back("inner start");
    co_await WaitForNextFrame();
    trace.push_back("inner end");
}
Routine Outer(std::vector<std::string>& trace) {
    trace.push_back("outer start");
    co_await Inner(trace);
    trace.push_back("outer after inner");
    co_await Inner(trace);
    trace.push_back("outer end");
}

// Awaiting Inner runs its first part at once. When Inner ends, Outer goes on in the same step and
// enters the second Inner, so two steps finish both.
TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheOuterGoesOn) {
    owner->StartRoutine(Outer(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
    world.Step(0.016);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner",
                                               "inner start"}));
    world.Step(0.016);
    EXPECT_EQ(trace.back(), "outer end");
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// Counts before it waits, so the total is one for the start plus one for each step it lives
// through.
Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await WaitForNextFrame();
    }
}

TEST_F(RoutineTest, StopByHandleEndsOnlyThatRoutine) {
    int a = 0, b = 0;
    RoutineHandle ha = owner->StartRoutine(Forever(a));
    owner->StartRoutine(Forever(b));
    world.Step(0.016);
    owner->StopRoutine(ha);
    world.Step(0.016);
    world.Step(0.016);
    // a counts its start and one step, then is stopped. b counts its start and all three steps, 1
    // + 3 = 4.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    owner->StopRoutine(ha);  // stopping twice is harmless
}

TEST_F(RoutineTest, DestroyingOrDeactivatingTheOwnerStopsItsRoutines) {
    int ticks = 0;
    owner->StartRoutine(Forever(ticks));
    world.Step(0.016);
    owner->GetSceneObject()->SetActive(false);
    world.Step(0.016);
    // Start and first step give 2; the step made while the object is inactive adds nothing.
    EXPECT_EQ(ticks, 2);
    owner->GetSceneObject()->SetActive(true);
    owner->StartRoutine(Forever(ticks));
    world.Destroy(owner->GetSceneObject());
    world.Step(0.016);
    world.Step(0.016);
    // Only the new start adds one, 2 + 1 = 3, because the object is destroyed before the next
    // step.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithAnError) {
    LogCapture log;
    int ticks = 0;
    owner->GetSceneObject()->SetActive(false);
    RoutineHandle h = owner->StartRoutine(Forever(ticks));
    EXPECT_FALSE(h);
    // Not even the part before the first wait runs when the start is refused.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine couldn't be started because the object 'owner' is inactive!"));
}

Routine Throws(bool& after) {
    // Waiting first makes the throw happen in a later step instead of inside StartRoutine.
    co_await WaitForNextFrame();
    throw std::runtime_error("bad step");
    after = true;
}
Routine CatchesInner(std::string& caught) {
    try {
        bool unused = false;
        // The error of the awaited routine comes out of this co_await, so an ordinary catch around
        // it works.
        co_await Throws(unused);
    } catch (const std::exception& e) {
        caught = e.what();
    }
}

TEST_F(RoutineTest, AnErrorEndsItsRoutineOnlyAndReachesTheAwaitingOne) {
    LogCapture log;
    bool after = false;
    int ticks = 0;
    std::string caught;
    owner->StartRoutine(Throws(after));
    owner->StartRoutine(Forever(ticks));
    owner->StartRoutine(CatchesInner(caught));
    world.Step(0.016);
    world.Step(0.016);
    EXPECT_FALSE(after);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(caught, "bad step");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine ended by an error: bad step"));
    // Throws runs twice but only the run nobody awaits is logged; the other error is caught by
    // CatchesInner.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(RoutineTest, WaitUntilAndWhileCheckOncePerFrameFromTheNext) {
    bool flag = true;
    std::vector<std::string> out;
    // The lambda captures nothing and takes its data as parameters, because parameters are kept in
    // the coroutine while captures stay in the lambda object.
    auto r = [](bool& f, std::vector<std::string>& o) -> Routine {
        co_await WaitUntil([&] { return f; });
        o.push_back("until");
        co_await WaitWhile([&] { return f; });
        o.push_back("while");
    };
    owner->StartRoutine(r(flag, out));
    EXPECT_TRUE(out.empty());  // even a true condition is first checked next frame
    world.Step(0.016);
    EXPECT_EQ(out, std::vector<std::string>{"until"});
    // The WaitWhile began in the previous step, so this is its first check; the flag is still true
    // and it keeps waiting.
    world.Step(0.016);
    EXPECT_EQ(out.size(), 1u);
    flag = false;
    world.Step(0.016);
    EXPECT_EQ(out.back(), "while");
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndItsOwnerMayBeDestroyedFromInside) {
    int ticks = 0;
    RoutineHandle self;
    // The handle comes by reference because it is assigned only after StartRoutine returns. The
    // first wait makes sure the body reads it after that.
    auto r = [](test::Quiet* o, RoutineHandle& h, int& t) -> Routine {
        co_await WaitForNextFrame();
        ++t;
        o->StopRoutine(h);
        // Stopping itself doesn't cut the running part short: this line still runs, and the
        // routine ends at its next wait, so ticks stays 1.
        World::Current().Destroy(o->GetSceneObject());
        co_await WaitForNextFrame();
        ++t;
    };
    self = owner->StartRoutine(r(owner, self, ticks));
    world.Step(0.016);
    world.Step(0.016);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// Waits before recording, so the frame it was started in is not in the list.
Routine RecordsFrames(std::vector<std::int64_t>& frames) {
    while (true) {
        co_await WaitForNextFrame();
        frames.push_back(Time::FrameCount());
    }
}

// Routines started during a frame's updates share slot blocks with older ones once those stop
// and free theirs; each must still resume in every frame after the one it started in.
TEST_F(RoutineTest, RoutinesStartedAndStoppedDuringUpdatesEachResumeEveryLaterFrame) {
    constexpr int FRAMES = 6;
    constexpr int PER_FRAME = 300;  // more than one block of slots
    // Sized in full beforehand, as each routine holds a reference to its own inner vector and
    // growth would move them.
    std::vector<std::vector<std::int64_t>> resumed(FRAMES * PER_FRAME);
    // Both run parallel to handles, index by index; -1 in stopped means still running.
    std::vector<std::int64_t> started, stopped;
    std::vector<RoutineHandle> handles;
    auto* starter = world.CreateObject("starter")->AddComponent<test::Probe>();
    int frame = 0;
    starter->onUpdate = [&](test::Probe&) {
        if (frame == FRAMES) return;
        // Each update visits every third routine, from a shifting offset: 1, 4, 7 in the second
        // update, 2, 5, 8 in the third. Those stopped earlier are skipped, so stopped keeps the
        // first frame.
        for (std::size_t i = frame % 3; i < handles.size(); i += 3) {
            if (!owner->IsRoutineRunning(handles[i])) continue;
            owner->StopRoutine(handles[i]);
            stopped[i] = Time::FrameCount();
        }
        for (int k = 0; k < PER_FRAME; ++k) {
            started.push_back(Time::FrameCount());
            stopped.push_back(-1);
            // The size is read before push_back grows the list, so it is the index of the new
            // routine.
            handles.push_back(owner->StartRoutine(RecordsFrames(resumed[handles.size()])));
        }
        ++frame;
    };
    // One step more than FRAMES, so the routines started in the last update also get a frame to
    // resume in.
    for (int i = 0; i <= FRAMES; ++i) world.Step(0.016);
    const std::int64_t last = Time::FrameCount();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        std::vector<std::int64_t> expected;  // a routine stopped in an update no longer resumes in that frame
        // Started in frame 10 and stopped in 12 gives just 11; one never stopped runs from 11 to
        // the last frame.
        for (std::int64_t f = started[i] + 1; f <= (stopped[i] < 0 ? last : stopped[i] - 1); ++f)
            expected.push_back(f);
        ASSERT_EQ(resumed[i], expected) << "routine " << i << " started in frame " << started[i];
    }
    // The routines still refer to the local vectors, so they are stopped before those go away.
    owner->StopAllRoutines();
    test::Events().clear();
}

// The same with one routine that starts and stops within one update beside one that waits.
TEST_F(RoutineTest, ARoutineStartedAndStoppedInOneUpdateLeavesTheOneBesideItResuming) {
    std::vector<std::int64_t> waiting, brief;
    const std::int64_t start = Time::FrameCount();
    owner->StartRoutine(RecordsFrames(waiting));
    auto* starter = world.CreateObject("starter")->AddComponent<test::Probe>();
    starter->onUpdate = [&](test::Probe&) {
        // The frame check limits this to the first step; brief alone can't do it, since it is
        // expected to stay empty.
        if (!brief.empty() || Time::FrameCount() != start + 1) return;
        owner->StopRoutine(owner->StartRoutine(RecordsFrames(brief)));
    };
    world.Step(0.016);
    world.Step(0.016);
    EXPECT_EQ(waiting, (std::vector<std::int64_t>{start + 1, start + 2}));
    EXPECT_TRUE(brief.empty());
    owner->StopAllRoutines();
    test::Events().clear();
}

}  // namespace
