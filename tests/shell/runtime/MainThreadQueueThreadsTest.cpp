// The queue's order and shard hand-over across threads that pass work on and end, run under
// ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "shell/runtime/MainThreadQueue.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"

using shell::MainThreadQueue;
using shell::OryxMainThreadDispatcher;

namespace {

constexpr double FRAME = 1.0 / 60;
constexpr int MAX_FRAMES = 1'000'000;

class QueueThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(queue.QueuedCount(), 0u) << "an earlier test left actions queued";
        world.CreateObject("MainThreadDispatcher")->AddComponent<OryxMainThreadDispatcher>();
        world.Step(FRAME);
    }
    void TearDown() override {
        world.Step(FRAME);
        world.Step(FRAME);
        EXPECT_EQ(queue.QueuedCount(), 0u);
    }

    MainThreadQueue& queue = MainThreadQueue::Instance();
    engine::World world;
};

// Threads take turns: each enqueues one action and then lets the next thread go, while the main
// thread drains all along. Every action was enqueued after the one before it returned, so they
// must run in exactly the order of the turns, whichever thread enqueued them.
TEST_F(QueueThreadsTest, ActionsHandedOnFromThreadToThreadRunInTheOrderTheyWereEnqueued) {
    constexpr int THREADS = 4;
    constexpr int TURNS = 4000;
    std::vector<int> ran;  // main thread only
    std::atomic<int> turn{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int mine = t; mine < TURNS; mine += THREADS) {
                while (turn.load(std::memory_order_acquire) != mine) std::this_thread::yield();
                queue.ExecuteInMainThread([&ran, mine] { ran.push_back(mine); });
                turn.store(mine + 1, std::memory_order_release);
            }
        });
    }
    for (int frame = 0; frame < MAX_FRAMES && turn.load() < TURNS; ++frame) world.Step(FRAME);
    for (std::thread& t : threads) t.join();
    world.Step(FRAME);

    ASSERT_EQ(ran.size(), static_cast<std::size_t>(TURNS));
    for (int i = 0; i < TURNS; ++i) ASSERT_EQ(ran[i], i) << "out of order at " << i;
}

// Producer threads that end hand their shards to the ones that follow; what an ended thread
// enqueued still runs, in order, and the shards do not grow with the number of threads.
TEST_F(QueueThreadsTest, ThreadsThatEndHandTheirShardsOnAndTheirActionsStillRun) {
    constexpr int ROUNDS = 25;
    constexpr int THREADS_PER_ROUND = 4;
    constexpr int PER_THREAD = 10;
    std::vector<int> ran;
    const std::size_t shardsBefore = queue.ShardCount();
    int next = 0;  // the order of enqueueing, one round after the other
    for (int round = 0; round < ROUNDS; ++round) {
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS_PER_ROUND; ++t) {
            const int first = next;
            next += PER_THREAD;
            threads.emplace_back([&, first] {
                for (int i = first; i < first + PER_THREAD; ++i)
                    queue.ExecuteInMainThread([&ran, i] { ran.push_back(i); });
            });
            threads.back().join();  // one at a time within a round keeps one order to check
        }
        if (round % 5 == 4) world.Step(FRAME);  // some rounds drain, some wait for later ones
    }
    world.Step(FRAME);

    ASSERT_EQ(ran.size(), static_cast<std::size_t>(ROUNDS * THREADS_PER_ROUND * PER_THREAD));
    for (int i = 0; i < static_cast<int>(ran.size()); ++i) ASSERT_EQ(ran[i], i) << "out of order at " << i;
    EXPECT_LE(queue.ShardCount(), shardsBefore + 1) << "ended threads' shards were not reused";
}

TEST_F(QueueThreadsTest, ManyThreadsAliveAtOnceEachGetAShardAndAllActionsRunOnce) {
    constexpr int THREADS = 12;
    constexpr int PER_THREAD = 200;
    std::vector<int> count(THREADS * PER_THREAD, 0);
    std::atomic<int> ready{0};
    std::atomic<bool> finish{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                const int id = t * PER_THREAD + i;
                queue.ExecuteInMainThread([&count, id] { ++count[id]; });
            }
            // Stay alive until all have enqueued, so that no shard is handed on meanwhile.
            ready.fetch_add(1);
            while (!finish.load()) std::this_thread::yield();
        });
    }
    for (int frame = 0; frame < MAX_FRAMES && ready.load() < THREADS; ++frame) world.Step(FRAME);
    const std::size_t shardsWhileAlive = queue.ShardCount();
    finish.store(true);
    for (std::thread& t : threads) t.join();
    world.Step(FRAME);

    EXPECT_GE(shardsWhileAlive, static_cast<std::size_t>(THREADS));
    for (int id = 0; id < THREADS * PER_THREAD; ++id) ASSERT_EQ(count[id], 1) << "action " << id;
}

// A thread-local object whose destructor enqueues runs after the thread's shard went back.
struct EnqueuesWhenTheThreadEnds {
    std::vector<char>* ran = nullptr;
    ~EnqueuesWhenTheThreadEnds() {
        if (ran) MainThreadQueue::Instance().ExecuteInMainThread([r = ran] { r->push_back('Z'); });
    }
};
thread_local EnqueuesWhenTheThreadEnds enqueuesAtEnd;

TEST_F(QueueThreadsTest, AnActionEnqueuedWhileItsThreadEndsStillRunsAfterTheThreadsOthers) {
    std::vector<char> ran;
    std::thread ending([&] {
        enqueuesAtEnd.ran = &ran;  // made before the shard, so it ends after the shard went back
        queue.ExecuteInMainThread([&ran] { ran.push_back('A'); });
        queue.ExecuteInMainThread([&ran] { ran.push_back('B'); });
    });
    ending.join();
    world.Step(FRAME);
    EXPECT_EQ(ran, (std::vector<char>{'A', 'B', 'Z'}));
}

}  // namespace
