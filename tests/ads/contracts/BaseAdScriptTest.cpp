/*
 * Checks what the base class gives an ad format script: delayed actions, hand-over to the main
 * thread and log lines with the script's name. A minimal script is initialised with a routine
 * player from a test world and an executor that only records. The tests step real time by hand and
 * run recorded actions themselves, so both the delay and the thread change are under their
 * control. Two of them also take the player or the executor away and expect a logged error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/contracts/BaseAdScript.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "shell/runtime/GlobalRoutinePlayer.h"

using ads::AdsType;
using engine::LogLevel;

namespace {

// A format script as an adapter writes one, reduced to what the base gives it.
class FakeFormatScript final : public ads::BaseAdScript {
public:
    FakeFormatScript() : BaseAdScript(AdsType::Reward) {}
    // Makes the same calls into the base that the tests rely on: name, player, then executor.
    void Init(engine::Handle<engine::Component> player, shell::IMainThreadExecutor* executor,
              const shell::AppConfig&) override {
        // Set before the first ScriptLog, because the name becomes the prefix of the line.
        SetScriptName("Fake - Reward");
        SetRoutinePlayer(player);
        SetMaintThreadExecutor(executor);
        ScriptLog("Init");
    }
    bool IsReadyToShow() const override { return false; }
    bool IsExecutingNow() const override { return false; }
    void Dispose() override {}
};

// Holds the actions instead of running them, so the test decides when the main thread drains.
class RecordingExecutor final : public shell::IMainThreadExecutor {
public:
    // Keeps the action unexecuted, in order of arrival.
    void ExecuteInMainThread(std::function<void()> action) override { actions.push_back(std::move(action)); }
    std::vector<std::function<void()>> actions;
};

// The script is the last member, so it is destroyed first, while the world and the executor it was
// given still exist.
class BaseAdScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = world.CreateObject("GlobalRoutinePlayer")->AddComponent<shell::GlobalRoutinePlayer>();
        script.Init(player, &executor, config);
    }
    // Real time only: the game clock stays frozen at time scale 0.
    void StepReal(int frames) {
        // One frame is a quarter of a second, so four make a second.
        for (int i = 0; i < frames; ++i) world.Step(QUARTER_SECOND);
    }
    static constexpr double QUARTER_SECOND = 0.25;  // exact in binary, so sums land on whole seconds

    engine::World world;
    shell::GlobalRoutinePlayer* player = nullptr;
    RecordingExecutor executor;
    shell::AppConfig config;
    FakeFormatScript script;
};

TEST_F(BaseAdScriptTest, WaitCountsRealSecondsAtTimeScaleZero) {
    // With game time frozen, a wait that followed the game clock would never fire.
    engine::Time::SetTimeScale(0);
    int fired = 0;
    engine::RoutineHandle wait = script.Wait(2, [&] { ++fired; });
    EXPECT_TRUE(player->IsRoutineRunning(wait));
    StepReal(7);  // 1.75 s
    EXPECT_EQ(fired, 0);
    StepReal(1);  // 2 s
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(engine::Time::GameTime(), 0.0) << "the game clock never moved";
    EXPECT_FALSE(player->IsRoutineRunning(wait));
    // Two more seconds, enough for a repeating wait to fire again.
    StepReal(8);
    EXPECT_EQ(fired, 1);
}

TEST_F(BaseAdScriptTest, StoppingTheReturnedRoutineCancelsTheWait) {
    int fired = 0;
    engine::RoutineHandle wait = script.Wait(1, [&] { ++fired; });
    // Half of the one-second wait has passed, so the routine is stopped midway and not before it
    // began.
    StepReal(2);
    script.StopRoutine(wait);
    StepReal(8);
    EXPECT_EQ(fired, 0);
    // The stopped routine must also leave the world's list, not merely skip its action.
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(BaseAdScriptTest, AnEmptyActionCompletesWithoutEffect) {
    engine::LogCapture log;
    // The empty action matters when the half second ends, on the second frame; the routine must
    // finish there without logging anything.
    engine::RoutineHandle wait = script.Wait(0.5, {});
    StepReal(2);
    EXPECT_FALSE(player->IsRoutineRunning(wait));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BaseAdScriptTest, WaitsStopWithTheirPlayer) {
    int fired = 0;
    script.Wait(1, [&] { ++fired; });
    // The script is not told; it still holds the handle it got in Init.
    world.Destroy(player->GetSceneObject());
    StepReal(8);
    EXPECT_EQ(fired, 0);
    engine::LogCapture log;
    // With the player gone, Wait returns an empty handle and logs an error instead of starting
    // something that could never finish.
    engine::RoutineHandle none = script.Wait(1, [&] { ++fired; });
    EXPECT_FALSE(none);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Fake - Reward - can't start a routine: there is no routine player"));
    script.StopRoutine(none);  // nothing to stop, and no failure
}

TEST_F(BaseAdScriptTest, CallInMainThreadHandsTheActionToTheExecutor) {
    bool ran = false;
    script.CallInMainThread([&] { ran = true; });
    ASSERT_EQ(executor.actions.size(), 1u);
    // Shows that the action was not run directly inside CallInMainThread, even though the caller
    // here is the test's own thread.
    EXPECT_FALSE(ran) << "it runs when the executor runs it, not on the caller's stack";
    executor.actions[0]();
    EXPECT_TRUE(ran);

    engine::LogCapture log;
    // Without an executor the action is reported as an error and not run on the spot.
    script.SetMaintThreadExecutor(nullptr);
    script.CallInMainThread([&] {});
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Fake - Reward - can't pass a callback to the main thread: there is no executor"));
}

TEST_F(BaseAdScriptTest, LinesCarryTheScriptNameAndTheFormatIsFixed) {
    engine::LogCapture log;
    script.ScriptLog("LoadAd");
    // Compares the whole list, so the capture must hold this one line; the "Init" line was written
    // in SetUp, before the capture began.
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Fake - Reward - LoadAd"}));
    EXPECT_EQ(script.GetAdsType(), AdsType::Reward);
}

}  // namespace
