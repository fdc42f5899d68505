// The main-thread queue under many producer threads, run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"

using engine::LogCapture;
using engine::LogLevel;
using shell::MainThreadTask;
using shell::OryxMainThreadDispatcher;

namespace {

constexpr double FRAME = 1.0 / 60;
// Frame bound of the loops that wait for other threads; far more than they ever need.
constexpr int MAX_FRAMES = 1'000'000;

// The queue is asked for its count through the class and not through a dispatcher, so it can carry
// actions from one test into the next. SetUp and TearDown therefore both require it to be empty.
// In between, each test has its own world with one dispatcher, and only world.Step on the test's
// thread makes actions run.
class DispatcherThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp at once and gtest skips the test body, so no test
        // starts with another test's actions in its queue.
        ASSERT_EQ(OryxMainThreadDispatcher::QueuedCount(), 0u) << "an earlier test left actions queued";
        dispatcher = world.CreateObject("MainThreadDispatcher")->AddComponent<OryxMainThreadDispatcher>();
        world.Step(FRAME);  // past Start, so the next frame's Update drains
    }
    void TearDown() override {
        // An action still queued when a test body ends would run here, after the locals it
        // captured by reference are gone. Each test must therefore step its own actions through
        // before it returns.
        world.Step(FRAME);
        world.Step(FRAME);
        EXPECT_EQ(OryxMainThreadDispatcher::QueuedCount(), 0u);
    }

    // Steps frames until `done` reads true; false when the bound ran out first.
    bool StepUntil(const std::atomic<bool>& done) {
        // The flag is read before each step, so a flag that is already set costs no frame. The
        // read after the loop catches one set during the last step.
        for (int frame = 0; frame < MAX_FRAMES; ++frame) {
            if (done.load()) return true;
            world.Step(FRAME);
            std::this_thread::yield();
        }
        return done.load();
    }

    engine::World world;
    OryxMainThreadDispatcher* dispatcher = nullptr;
    // Taken while the fixture is constructed, on the thread that later runs the test body and
    // steps the world.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(DispatcherThreadsTest, ManyProducersEachActionRunsOnceOnTheMainThreadInProducerOrder) {
    constexpr int PRODUCERS = 8;
    constexpr int PER_PRODUCER = 1000;
    struct Ran {
        int producer;
        int sequence;
    };
    std::vector<Ran> ran;  // written by the actions, on the main thread only
    int offMainThread = 0;

    // A start gate: each producer counts itself in and then spins until go is set. Without it the
    // first threads could finish their 1000 calls before the last one exists, and there would be
    // little contention to test.
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int p = 0; p < PRODUCERS; ++p) {
        producers.emplace_back([&, p] {
            ready.fetch_add(1);
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < PER_PRODUCER; ++i) {
                // p and i are copied because the action runs after the loop has moved on. The rest
                // is captured by reference and lives until the test body ends.
                dispatcher->ExecuteInMainThread([&, p, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    ran.push_back({p, i});
                });
            }
        });
    }
    while (ready.load() < PRODUCERS) std::this_thread::yield();
    go.store(true);
    // Drain while the producers are still enqueueing.
    for (int frame = 0; frame < 200 && ran.size() < PRODUCERS * PER_PRODUCER; ++frame) {
        // Actions run inside Step on this thread, so the loop condition can read ran.size()
        // between steps without a lock. Stopping after 200 frames with fewer than 8000 entries is
        // no failure, as the step after the joins collects the rest.
        world.Step(FRAME);
        std::this_thread::yield();
    }
    // The joins must precede the final step: once they return no producer can enqueue again, so
    // one more drain is enough to reach the full count.
    for (std::thread& t : producers) t.join();
    // Everything still queued runs in the next drain.
    world.Step(FRAME);

    ASSERT_EQ(ran.size(), static_cast<std::size_t>(PRODUCERS * PER_PRODUCER));
    EXPECT_EQ(offMainThread, 0);
    // next[p] is the sequence number due from producer p. After producer 3 has delivered 0 and 1,
    // next[3] is 2, so a repeated 1 or an early 3 fails. How different producers interleave is
    // left open.
    std::vector<int> next(PRODUCERS, 0);
    for (const Ran& r : ran) {
        ASSERT_EQ(r.sequence, next[r.producer]) << "producer " << r.producer << " out of order or repeated";
        ++next[r.producer];
    }
    for (int p = 0; p < PRODUCERS; ++p) EXPECT_EQ(next[p], PER_PRODUCER) << "producer " << p;
}

TEST_F(DispatcherThreadsTest, TwoActionsFromABackgroundThreadRunInOrderInTheNextFramesDrain) {
    std::vector<char> order;
    std::thread background([&] {
        dispatcher->ExecuteInMainThread([&] { order.push_back('A'); });
        dispatcher->ExecuteInMainThread([&] { order.push_back('B'); });
    });
    // Joining first makes the count of exactly 2 below certain, and it lets the main thread read
    // order without a race.
    background.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the main thread drains";
    EXPECT_EQ(OryxMainThreadDispatcher::QueuedCount(), 2u);

    // The number the counter must show after a single step, which pins the drain to the very next
    // frame.
    const auto frame = engine::Time::FrameCount() + 1;
    world.Step(FRAME);
    EXPECT_EQ(order, (std::vector<char>{'A', 'B'}));
    EXPECT_EQ(engine::Time::FrameCount(), frame);
}

TEST_F(DispatcherThreadsTest, AnActionEnqueuedDuringTheDrainRunsInTheSameDrain) {
    // Both start at -1, and the order check before the comparison shows that both actions ran, so
    // equal frames cannot come from two untouched values.
    std::int64_t outerFrame = -1, innerFrame = -1;
    std::vector<std::string> order;
    std::thread background([&] {
        dispatcher->ExecuteInMainThread([&] {
            order.push_back("outer");
            outerFrame = engine::Time::FrameCount();
            // This call is made on the main thread from inside a running action. The queue then
            // holds second followed by inner, which gives the order outer, second, inner.
            dispatcher->ExecuteInMainThread([&] {
                order.push_back("inner");
                innerFrame = engine::Time::FrameCount();
            });
        });
        dispatcher->ExecuteInMainThread([&] { order.push_back("second"); });
    });
    background.join();
    world.Step(FRAME);

    // Queued behind what was already waiting, but in the same pass.
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "second", "inner"}));
    EXPECT_EQ(innerFrame, outerFrame);
    EXPECT_EQ(OryxMainThreadDispatcher::QueuedCount(), 0u);
}

TEST_F(DispatcherThreadsTest, AThrowingActionEndsOnlyItsOwnRoutine) {
    // The capture has to exist before the step, because the error line is logged while the actions
    // run.
    LogCapture log;
    std::vector<char> order;
    std::thread background([&] {
        dispatcher->ExecuteInMainThread([&] { order.push_back('A'); });
        dispatcher->ExecuteInMainThread([&] {
            // Recorded before the throw, so an X in the order shows that the action started and
            // was not skipped.
            order.push_back('X');
            throw std::runtime_error("boom");
        });
        dispatcher->ExecuteInMainThread([&] { order.push_back('B'); });
    });
    background.join();
    world.Step(FRAME);

    EXPECT_EQ(order, (std::vector<char>{'A', 'X', 'B'}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine ended by an error: boom"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The dispatcher goes on draining in later frames.
    std::thread later([&] { dispatcher->ExecuteInMainThread([&] { order.push_back('C'); }); });
    later.join();
    world.Step(FRAME);
    EXPECT_EQ(order.back(), 'C');
}

TEST_F(DispatcherThreadsTest, EnqueueAsyncCompletesForAWaitingWorker) {
    // Each default is the opposite of what the test expects, okHasError included, so a field the
    // worker never reached fails its check.
    struct Outcome {
        bool okDone = false;
        bool okResult = false;
        bool okHasError = true;
        bool failDone = false;
        std::string failMessage;
        bool resultRaised = false;
        bool ranOnMain = false;
    };
    Outcome outcome;  // written by the worker, read after join
    std::atomic<bool> ranOnMain{false};
    std::atomic<bool> workerDone{false};

    std::thread worker([&] {
        MainThreadTask ok =
            dispatcher->EnqueueAsync([&] { ranOnMain = std::this_thread::get_id() == mainThread; });
        MainThreadTask fail = dispatcher->EnqueueAsync([] { throw std::runtime_error("no fill"); });
        // Wait blocks the worker until the main thread has stepped a frame that runs the task.
        ok.Wait();
        fail.Wait();
        outcome.okDone = ok.IsDone();
        outcome.okResult = ok.Result();
        outcome.okHasError = ok.Error() != nullptr;
        outcome.failDone = fail.IsDone();
        try {
            // rethrow_exception requires a non-null pointer, so this step relies on the failed
            // task carrying its error.
            std::rethrow_exception(fail.Error());
        } catch (const std::runtime_error& e) {
            outcome.failMessage = e.what();
        }
        try {
            (void)fail.Result();
        } catch (const std::runtime_error&) {
            outcome.resultRaised = true;
        }
        // Set last, so that a true flag means every field of outcome has been written.
        workerDone.store(true);
    });
    // Frames must be stepped before the join. Joining first would deadlock, with the worker
    // waiting for a drain and the main thread waiting for the worker.
    const bool finished = StepUntil(workerDone);
    if (!finished) {
        ADD_FAILURE() << "the worker never saw its tasks complete";
        worker.detach();  // blocked for good; joining would hang the run
        return;
    }
    worker.join();

    EXPECT_TRUE(ranOnMain.load());
    EXPECT_TRUE(outcome.okDone);
    EXPECT_TRUE(outcome.okResult);
    EXPECT_FALSE(outcome.okHasError);
    EXPECT_TRUE(outcome.failDone);
    EXPECT_EQ(outcome.failMessage, "no fill");
    EXPECT_TRUE(outcome.resultRaised);
}

TEST_F(DispatcherThreadsTest, ProducersBlockedByADrainStillGetTheirActionsRun) {
    // Producers that arrive during a long drain run in the next frame's drain, not in this one.
    std::atomic<bool> drainStarted{false};
    // The first action holds the main thread inside the drain until this is set, which gives the
    // releaser time to start its producers.
    std::atomic<bool> releaseDrain{false};
    std::atomic<int> lateEnqueued{0};
    // A plain int is enough, since it is changed by actions run in Step and read on the same
    // thread.
    int lateRan = 0;
    std::thread first([&] {
        dispatcher->ExecuteInMainThread([&] {
            drainStarted = true;
            // The spin is bounded so that a release that never comes cannot hang the main thread.
            for (int spin = 0; spin < MAX_FRAMES && !releaseDrain.load(); ++spin) std::this_thread::yield();
        });
    });
    first.join();
    std::vector<std::thread> late;
    std::thread releaser([&] {
        while (!drainStarted.load()) std::this_thread::yield();
        for (int i = 0; i < 4; ++i) {
            late.emplace_back([&] {
                dispatcher->ExecuteInMainThread([&] { ++lateRan; });
                lateEnqueued.fetch_add(1);
            });
        }
        // The release comes before the joins. If a producer is held up until the drain ends,
        // joining it first would keep the action spinning to its bound.
        releaseDrain = true;
        for (std::thread& t : late) t.join();
    });
    world.Step(FRAME);
    // The releaser joins the four late producers itself, so after this line all of them have
    // finished enqueueing.
    releaser.join();
    ASSERT_EQ(lateEnqueued.load(), 4);
    EXPECT_EQ(lateRan, 0) << "they arrived after the drain had taken its entries";
    world.Step(FRAME);
    EXPECT_EQ(lateRan, 4);
}

TEST_F(DispatcherThreadsTest, OnlyTheDrainingThreadIsTheMainThread) {
    EXPECT_TRUE(OryxMainThreadDispatcher::IsMainThread());
    std::atomic<bool> elsewhere{true};
    // The temporary thread is joined in the same statement, so its answer is stored before the
    // check. The flag starts true and passes only if the thread overwrites it.
    std::thread([&] { elsewhere = OryxMainThreadDispatcher::IsMainThread(); }).join();
    EXPECT_FALSE(elsewhere.load());
}

}  // namespace
