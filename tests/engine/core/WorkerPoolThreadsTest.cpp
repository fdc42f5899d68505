// The process-wide worker pool itself; its users' own thread tests sit beside their classes.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/WorkerPool.h"
#include "support/WorkerPoolGate.h"

using engine::WorkerPool;
using test::DrainPool;

TEST(WorkerPoolThreadsTest, RunsJobsOnWorkersBesideTheCaller) {
    // The pool must have workers for this test to mean anything.
    ASSERT_GT(WorkerPool::WorkerCount(), 0);
    constexpr int JOBS = 64;
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> done{0};
    for (int i = 0; i < JOBS; ++i) {
        WorkerPool::Run([&] {
            {
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            ++done;
        });
    }
    // The jobs hold references to the mutex, set and counter of this frame, so the pool must be
    // drained before they are read or go out of scope.
    DrainPool();
    EXPECT_EQ(done.load(), JOBS);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    // An upper bound only: one quick worker may take many of the 64 jobs.
    EXPECT_LE(static_cast<int>(threads.size()), WorkerPool::WorkerCount());
}
