// Enqueue-and-drain throughput of the main-thread dispatcher beside a plain mutex-guarded deque
// of std::function, with 1, 4 and 16 producer threads. Each iteration the producers hand over
// BATCH actions between them and the main thread drains until all have run:
//   Concurrent  the main thread drains (steps frames) as fast as it can while the producers run;
//   Burst       the producers finish first, then one drain (one frame) runs the whole batch.
// The dispatcher's runs also report `ratio_to_mutex_deque`: its throughput over the plain queue's,
// the plain queue measured before and after in the same run (the machine is shared), so 1 or more
// means as fast or faster. `steps_ms` is the main thread's time inside World::Step per batch (in a
// burst, the one drain).
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "shell/runtime/OryxMainThreadDispatcher.h"

namespace {

constexpr int BATCH = 1 << 14;
constexpr double FRAME = 1.0 / 60;

template <class Enqueue>
std::vector<std::thread> StartProducers(int producers, Enqueue enqueue) {
    std::vector<std::thread> threads;
    threads.reserve(producers);
    for (int p = 0; p < producers; ++p) {
        const int count = BATCH / producers + (p < BATCH % producers ? 1 : 0);
        threads.emplace_back([count, enqueue] {
            for (int i = 0; i < count; ++i) enqueue();
        });
    }
    return threads;
}

// The same hand-over without routines: one lock, a deque, drained under the lock on the main thread.
struct PlainQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};

// One batch through the plain queue; returns the drain passes it took.
std::int64_t PlainBatch(PlainQueue& queue, int producers, bool burst) {
    long ran = 0;
    std::int64_t passes = 0;
    auto threads = StartProducers(producers, [&queue, &ran] {
        std::lock_guard lock(queue.mutex);
        queue.actions.emplace_back([&ran] { ++ran; });
    });
    if (burst)
        for (std::thread& t : threads) t.join();
    while (ran < BATCH) {
        std::lock_guard lock(queue.mutex);
        while (!queue.actions.empty()) {
            std::function<void()> action = std::move(queue.actions.front());
            queue.actions.pop_front();
            action();
        }
        ++passes;
    }
    if (!burst)
        for (std::thread& t : threads) t.join();
    return passes;
}

// Nanoseconds per batch of the plain queue, over a few batches.
double PlainBatchNs(int producers, bool burst) {
    constexpr int BATCHES = 8;
    PlainQueue queue;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < BATCHES; ++i) PlainBatch(queue, producers, burst);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / BATCHES;
}

void BM_OryxMainThreadDispatcher(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int producers = static_cast<int>(state.range(0));
    const bool burst = state.range(1) != 0;
    engine::World world;
    auto* dispatcher =
        world.CreateObject("MainThreadDispatcher")->AddComponent<shell::OryxMainThreadDispatcher>();
    world.Step(FRAME);
    long ran = 0;  // main thread only
    double stepsNs = 0;
    std::int64_t frames = 0;
    double referenceNs = PlainBatchNs(producers, burst);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ran = 0;
        auto threads = StartProducers(
            producers, [dispatcher, &ran] { dispatcher->ExecuteInMainThread([&ran] { ++ran; }); });
        if (burst)
            for (std::thread& t : threads) t.join();
        while (ran < BATCH) {
            const auto stepStart = std::chrono::steady_clock::now();
            world.Step(FRAME);
            stepsNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - stepStart).count();
            ++frames;
        }
        if (!burst)
            for (std::thread& t : threads) t.join();
    }
    world.Step(FRAME);  // lets the last actions' routines end
    const double ownNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(state.iterations());
    referenceNs = (referenceNs + PlainBatchNs(producers, burst)) / 2;
    state.SetItemsProcessed(state.iterations() * BATCH);
    state.counters["frames/batch"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["steps_ms"] = stepsNs / 1e6 / static_cast<double>(state.iterations());
    state.counters["mutex_deque_per_s"] = BATCH * 1e9 / referenceNs;
    state.counters["ratio_to_mutex_deque"] = ownNs > 0 ? referenceNs / ownNs : 0;
}

void BM_PlainMutexDeque(benchmark::State& state) {
    const int producers = static_cast<int>(state.range(0));
    const bool burst = state.range(1) != 0;
    PlainQueue queue;
    std::int64_t passes = 0;
    for (auto _ : state) passes += PlainBatch(queue, producers, burst);
    state.SetItemsProcessed(state.iterations() * BATCH);
    state.counters["passes/batch"] = static_cast<double>(passes) / static_cast<double>(state.iterations());
}

}  // namespace

// Arguments: producer threads, burst (1) or concurrent (0).
BENCHMARK(BM_OryxMainThreadDispatcher)
    ->ArgNames({"producers", "burst"})
    ->ArgsProduct({{1, 4, 16}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainMutexDeque)
    ->ArgNames({"producers", "burst"})
    ->ArgsProduct({{1, 4, 16}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
