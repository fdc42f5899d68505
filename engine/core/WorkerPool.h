#pragma once
// A few worker threads for slow self-contained work beside the main thread (decoding pictures,
// converting sounds), for the life of the process. A job must own what it reads and hand its
// result over through what it captured (a promise, a shared state), never through the object that
// asked for it, which may be gone by the time the job runs. A job that relies on a library's shared
// set-up makes sure the asking thread did it first.
//
// Builds without threads (the web build, core/web) run each job at once on the calling thread.
#include <functional>

namespace engine {

class WorkerPool {
public:
    // Queues `job` for the next free worker, first come first served; callable from any thread.
    static void Run(std::function<void()> job);
    // Workers in the pool: a few, fewer than the machine's cores so the main thread keeps one;
    // 0 where jobs run inline.
    static int WorkerCount();
    // Whether the build has threads at all (the web build has one): work that could wait on
    // another thread is done when it is asked for instead.
    static bool HasThreads();
};

}  // namespace engine
