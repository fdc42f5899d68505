#pragma once
// A few worker threads that decode pictures beside the main thread, for the life of the process.
// A job must be self-contained (file or bytes in, pixels out): it owns what it reads and hands its
// result over through what it captured (a promise), never through the object that asked for it,
// which may be gone by the time the job runs.
//
// Builds without threads (the web build) run each job at once on the calling thread.
#include <functional>

namespace engine {

class DecodePool {
public:
    // Queues `job` for the next free worker, first come first served; callable from any thread.
    static void Run(std::function<void()> job);
    // Workers in the pool: a few, fewer than the machine's cores so the main thread keeps one;
    // 0 where jobs run inline.
    static int WorkerCount();
};

}  // namespace engine
