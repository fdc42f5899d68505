#pragma once
// The ad world's own worker thread: the stand-ins' callbacks that the world delivers "on another
// thread" run here, one after another, in the order they were handed over. Lives with the world.
// A build without threads (engine::WorkerPool::HasThreads) runs them at once, on the thread that
// hands them over.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk::world {

class AdWorldWorker {
public:
    AdWorldWorker();
    ~AdWorldWorker();
    AdWorldWorker(const AdWorldWorker&) = delete;
    AdWorldWorker& operator=(const AdWorldWorker&) = delete;

    // Queues `calls` in order; any thread. An exception from a call is logged.
    void Run(std::vector<std::function<void()>> calls);
    // Returns once everything handed over has finished; at once on the worker thread itself.
    void WaitIdle();
    // Calls the worker thread has run since it started.
    std::uint64_t CallCount();

private:
    void Loop();

    std::mutex _mutex;
    std::condition_variable _workCv;
    std::condition_variable _idleCv;
    std::deque<std::function<void()>> _work;
    bool _busy = false;
    std::uint64_t _calls = 0;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace sdk::world
