/*
 * Runs callbacks one at a time on a single thread: Run appends to _work, and Loop takes from the
 * front. _mutex guards the queue, _busy, _calls and _stop. A _thread that is not joinable marks
 * the mode without threads, where Run calls directly and _calls stays 0.
 */
#include "sdk/world/AdWorldWorker.h"

#include <exception>
#include <string>

#include "engine/core/WorkerPool.h"
#include "engine/log/Log.h"

namespace sdk::world {

AdWorldWorker::AdWorldWorker() {
    // A build without threads (the web build) runs "worker" callbacks at once, where they are
    // handed over (Run).
    if (engine::WorkerPool::HasThreads()) _thread = std::thread([this] { Loop(); });
}

// Calls still queued are run before the join returns, as Loop leaves only on an empty queue.
AdWorldWorker::~AdWorldWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _workCv.notify_all();
    if (_thread.joinable()) _thread.join();
}

void AdWorldWorker::Run(std::vector<std::function<void()>> calls) {
    if (!_thread.joinable()) {
        for (auto& c : calls) {
            try {
                c();
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Exception in an SDK callback: ") + e.what());
            }
        }
        return;
    }
    {
        // One lock for the whole batch, so batches from two threads do not mix.
        std::lock_guard lock(_mutex);
        for (auto& c : calls) _work.push_back(std::move(c));
    }
    _workCv.notify_one();
}

void AdWorldWorker::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _workCv.wait(lock, [&] { return _stop || !_work.empty(); });
        if (_work.empty()) return;  // stopping
        std::function<void()> call = std::move(_work.front());
        _work.pop_front();
        _busy = true;
        // Unlocked during the call, so that it can use Run or CallCount without deadlock.
        lock.unlock();
        try {
            call();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Exception in an SDK callback on the worker thread: ") + e.what());
        }
        lock.lock();
        _busy = false;
        ++_calls;
        if (_work.empty()) _idleCv.notify_all();
    }
}

std::uint64_t AdWorldWorker::CallCount() {
    std::lock_guard lock(_mutex);
    return _calls;
}

void AdWorldWorker::WaitIdle() {
    // On the worker itself _busy would never clear while it waits.
    if (!_thread.joinable() || std::this_thread::get_id() == _thread.get_id()) return;
    std::unique_lock lock(_mutex);
    _idleCv.wait(lock, [&] { return _work.empty() && !_busy; });
}

}  // namespace sdk::world
