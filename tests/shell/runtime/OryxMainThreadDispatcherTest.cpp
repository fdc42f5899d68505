// The dispatcher on the main thread alone: routines, owners, tasks awaited by routines.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "shell/ShellClasses.h"
#include "shell/runtime/ApplicationEventService.h"
#include "shell/runtime/GlobalRoutinePlayer.h"
#include "shell/runtime/MainThreadQueue.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"

using engine::Routine;
using engine::WaitForNextFrame;
using engine::WaitUntil;
using shell::MainThreadTask;
using shell::OryxMainThreadDispatcher;

namespace {

constexpr double FRAME = 1.0 / 60;

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OryxMainThreadDispatcher::QueuedCount(), 0u) << "an earlier test left actions queued";
        dispatcher = world.CreateObject("MainThreadDispatcher")->AddComponent<OryxMainThreadDispatcher>();
        world.Step(FRAME);
    }
    void TearDown() override {
        world.Step(FRAME);
        world.Step(FRAME);
        EXPECT_EQ(OryxMainThreadDispatcher::QueuedCount(), 0u);
    }
    engine::World world;
    OryxMainThreadDispatcher* dispatcher = nullptr;
};

Routine Ticks(std::vector<int>& ticks) {
    for (int i = 0;; ++i) {
        ticks.push_back(i);
        co_await WaitForNextFrame();
    }
}

TEST_F(DispatcherTest, AQueuedRoutineStartsAtTheDrainAndLivesWithTheDispatchersObject) {
    std::vector<int> ticks;
    dispatcher->Enqueue(Ticks(ticks));
    EXPECT_TRUE(ticks.empty());
    world.Step(FRAME);
    EXPECT_EQ(ticks, (std::vector<int>{0}));  // first step at the drain
    world.Step(FRAME);
    world.Step(FRAME);
    EXPECT_EQ(ticks, (std::vector<int>{0, 1, 2}));

    // Another dispatcher keeps draining once this one's object is gone, and the routine stops.
    world.CreateObject("Other")->AddComponent<OryxMainThreadDispatcher>();
    world.Destroy(dispatcher->GetSceneObject());
    world.Step(FRAME);
    const std::size_t stoppedAt = ticks.size();
    world.Step(FRAME);
    EXPECT_EQ(ticks.size(), stoppedAt);
    dispatcher = nullptr;
}

TEST_F(DispatcherTest, AnActionQueuedThroughAnInactiveOrDestroyedDispatcherStillRuns) {
    engine::LogCapture log;
    auto* other = world.CreateObject("Other")->AddComponent<OryxMainThreadDispatcher>();
    world.Step(FRAME);

    bool ranWhileInactive = false;
    dispatcher->ExecuteInMainThread([&] { ranWhileInactive = true; });
    dispatcher->GetSceneObject()->SetActive(false);
    world.Step(FRAME);
    EXPECT_TRUE(ranWhileInactive);

    // Queued after this frame's drain by a dispatcher that is gone before the next one.
    bool ranAfterDestroy = false;
    dispatcher->GetSceneObject()->SetActive(true);
    world.Destroy(dispatcher->GetSceneObject());
    OryxMainThreadDispatcher* dying = dispatcher;
    int callback = world.AddEndOfFrameCallback([&] {
        if (dying) dying->ExecuteInMainThread([&] { ranAfterDestroy = true; });
        dying = nullptr;
    });
    dispatcher = other;
    world.Step(FRAME);
    world.RemoveEndOfFrameCallback(callback);
    EXPECT_EQ(OryxMainThreadDispatcher::QueuedCount(), 1u);
    world.Step(FRAME);
    EXPECT_TRUE(ranAfterDestroy);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(MainThreadQueueTest, WaitsForADispatcherAndOutlivesIt) {
    ASSERT_EQ(OryxMainThreadDispatcher::QueuedCount(), 0u) << "an earlier test left actions queued";
    shell::IMainThreadExecutor& entry = shell::MainThreadQueue::Instance();
    std::vector<int> ran;
    entry.ExecuteInMainThread([&] { ran.push_back(1); });  // before any dispatcher exists
    {
        engine::World world;
        world.Step(FRAME);
        EXPECT_TRUE(ran.empty()) << "nothing drains without a dispatcher";
        auto* dispatcher = world.CreateObject("D")->AddComponent<OryxMainThreadDispatcher>();
        EXPECT_EQ(&dispatcher->CrossThreadEntry(), &entry);
        world.Step(FRAME);
        EXPECT_EQ(ran, (std::vector<int>{1}));
        entry.ExecuteInMainThread([&] { ran.push_back(2); });
        world.Step(FRAME);
        world.Step(FRAME);  // the action's routine ends before its world goes
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    entry.ExecuteInMainThread([&] { ran.push_back(3); });  // between scenes: waits for the next one
    EXPECT_EQ(OryxMainThreadDispatcher::QueuedCount(), 1u);
    engine::World next;
    next.CreateObject("D")->AddComponent<OryxMainThreadDispatcher>();
    next.Step(FRAME);
    next.Step(FRAME);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(OryxMainThreadDispatcher::QueuedCount(), 0u);
}

TEST_F(DispatcherTest, EachActionsRoutineWaitsOneFrameAndEnds) {
    int calls = 0;
    dispatcher->Enqueue([&] { ++calls; });
    dispatcher->Enqueue(std::function<void()>{});  // empty: allowed, runs nothing
    world.Step(FRAME);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.Routines().Count(), 2u);
    world.Step(FRAME);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// A drain ends the one-step routines an earlier frame's drain started; it must not end them in
// their own frame, nor reach into another world's routines with them.
TEST_F(DispatcherTest, OneStepRoutinesEndAfterTheirFrameOnlyInTheirOwnWorld) {
    auto* second = world.CreateObject("SecondDispatcher")->AddComponent<OryxMainThreadDispatcher>();
    world.Step(FRAME);
    ASSERT_EQ(world.Routines().Count(), 0u);
    int calls = 0;
    dispatcher->Enqueue([&] { ++calls; });
    dispatcher->Enqueue([&] {
        ++calls;
        second->Enqueue([&] { ++calls; });  // main thread, during the drain: runs in it
    });
    world.Step(FRAME);  // both dispatchers drain in this frame; the second finds nothing new
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(world.Routines().Count(), 3u) << "a second drain in the frame ended them early";

    // The next frame's drain is in another world whose routines sit in the same slots.
    std::vector<int> ticks;
    {
        engine::World other;
        auto* otherDispatcher =
            other.CreateObject("MainThreadDispatcher")->AddComponent<OryxMainThreadDispatcher>();
        auto* host = other.CreateObject("Host")->AddComponent<shell::GlobalRoutinePlayer>();
        host->StartRoutine(Ticks(ticks));
        otherDispatcher->Enqueue([&] { ++calls; });
        other.Step(FRAME);
        EXPECT_EQ(calls, 4);
        EXPECT_EQ(other.Routines().Count(), 2u);
        EXPECT_EQ(ticks, (std::vector<int>{0, 1}));
        EXPECT_EQ(world.Routines().Count(), 3u);
        other.Step(FRAME);  // ends its own one-step routine, and only that
        EXPECT_EQ(other.Routines().Count(), 1u);
        EXPECT_EQ(ticks, (std::vector<int>{0, 1, 2}));
    }
    world.Step(FRAME);  // no drain reached this world's routines: they end as any routine does
    EXPECT_EQ(world.Routines().Count(), 0u);
}

// The drain ends old one-step routines by their handles; one whose host went (or which ended with
// its host's deactivation) is skipped, and what took its slot since is left running.
TEST_F(DispatcherTest, OneStepRoutinesWhoseHostWentAreSkippedAndTheirSlotsReused) {
    auto* hostObject = world.CreateObject("Host");
    auto* host = hostObject->AddComponent<OryxMainThreadDispatcher>();
    world.Step(FRAME);
    int calls = 0;
    host->Enqueue([&] { ++calls; });
    dispatcher->Enqueue([&] { ++calls; });
    world.Step(FRAME);
    ASSERT_EQ(world.Routines().Count(), 2u);
    hostObject->SetActive(false);  // ends the routine on it now
    EXPECT_EQ(world.Routines().Count(), 1u);
    std::vector<int> ticks;
    const engine::RoutineHandle ticking = dispatcher->StartRoutine(Ticks(ticks));  // takes the freed slot
    world.Step(FRAME);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(world.Routines().Count(), 1u);
    EXPECT_EQ(ticks, (std::vector<int>{0, 1}));
    world.Step(FRAME);
    EXPECT_EQ(ticks, (std::vector<int>{0, 1, 2}));
    dispatcher->StopRoutine(ticking);
}

Routine AwaitTask(MainThreadTask task, std::vector<std::string>& trace) {
    trace.push_back("waiting");
    auto done = [task] { return task.IsDone(); };  // named: see MainThreadTask.h
    co_await WaitUntil(done);
    trace.push_back(task.Error() ? "failed" : "done");
}

TEST_F(DispatcherTest, AMainThreadRoutineAwaitsATask) {
    std::vector<std::string> trace;
    int value = 0;
    MainThreadTask task = dispatcher->EnqueueAsync([&] { value = 42; });
    MainThreadTask failing = dispatcher->EnqueueAsync([] { throw std::logic_error("bad"); });
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(task.Error(), nullptr);
    auto* host = world.CreateObject("Host")->AddComponent<shell::GlobalRoutinePlayer>();
    host->StartRoutine(AwaitTask(task, trace));
    host->StartRoutine(AwaitTask(failing, trace));
    world.Step(FRAME);  // drain: both complete
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(task.Result());
    EXPECT_TRUE(failing.IsDone());
    EXPECT_THROW((void)failing.Result(), std::logic_error);
    EXPECT_EQ(trace, (std::vector<std::string>{"waiting", "waiting", "done", "failed"}));
}

TEST(ShellClassesTest, RegistersTheShellComponentsByName) {
    shell::RegisterShellClasses();
    for (const char* name : {"OryxMainThreadDispatcher", "GlobalRoutinePlayer", "ApplicationEventService"}) {
        const engine::ClassInfo* info = engine::ClassRegistry::Find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->create) << name << " can be made from a scene file";
    }
    const engine::ClassInfo& dispatcherClass = OryxMainThreadDispatcher::StaticClass();
    ASSERT_EQ(dispatcherClass.injectedMethods.size(), 1u);
    EXPECT_EQ(dispatcherClass.injectedMethods[0].name, "Construct");
    EXPECT_TRUE(dispatcherClass.hasUpdate);
}

}  // namespace
