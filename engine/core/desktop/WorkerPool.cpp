#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr unsigned MAX_WORKERS = 4;

class Pool {
public:
    Pool() {
        // Jobs write error lines; touching the log first makes it outlive the pool at exit.
        Log::RemoveSink(0);
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned workers = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, MAX_WORKERS);
        for (unsigned i = 0; i < workers; ++i) _workers.emplace_back([this] { Work(); });
    }

    // Queued jobs that have not started are dropped: nobody waits for them once the process ends.
    ~Pool() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            _queue.clear();
        }
        _wake.notify_all();
        for (std::thread& worker : _workers) worker.join();
    }

    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    void Push(std::function<void()> job) {
        {
            std::lock_guard lock(_mutex);
            _queue.push_back(std::move(job));
        }
        _wake.notify_one();
    }

    int Size() const { return static_cast<int>(_workers.size()); }

private:
    void Work() {
        while (true) {
            std::function<void()> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
                if (_stopping) return;
                job = std::move(_queue.front());
                _queue.pop_front();
            }
            try {
                job();
            } catch (...) {
                // A job hands its own failures back; one that escapes must not end the process.
                Log::Error("WorkerPool: a job ended with an exception");
            }
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void WorkerPool::Run(std::function<void()> job) {
    ThePool().Push(std::move(job));
}

int WorkerPool::WorkerCount() {
    return ThePool().Size();
}

bool WorkerPool::HasThreads() { return true; }

}  // namespace engine
