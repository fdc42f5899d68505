#pragma once
// Control of the process-wide WorkerPool for thread tests: hold every worker, or wait until all
// that was queued has run.
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/core/WorkerPool.h"

namespace test {

// Holds every worker of the pool until Release, so that what is queued meanwhile is still
// waiting (or about to run) when the main thread asks for it. The held jobs share the gate's state,
// which outlives the gate until the last of them has left.
class PoolGate {
public:
    PoolGate() : _state(std::make_shared<State>()) {
        for (int i = 0; i < engine::WorkerPool::WorkerCount(); ++i) {
            engine::WorkerPool::Run([state = _state] {
                std::unique_lock lock(state->mutex);
                ++state->held;
                state->changed.notify_all();
                state->changed.wait(lock, [&] { return state->open; });
            });
        }
        std::unique_lock lock(_state->mutex);
        _state->changed.wait(lock, [this] { return _state->held == engine::WorkerPool::WorkerCount(); });
    }
    ~PoolGate() { Release(); }
    void Release() {
        {
            std::lock_guard lock(_state->mutex);
            _state->open = true;
        }
        _state->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int held = 0;
        bool open = false;
    };
    std::shared_ptr<State> _state;
};

// Returns once every job queued before it has finished: each worker takes one of these only
// after its earlier job, and none returns before all have been taken.
inline void DrainPool() {
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int arrived = 0, left = 0;
    };
    const int workers = engine::WorkerPool::WorkerCount();
    auto state = std::make_shared<State>();
    for (int i = 0; i < workers; ++i) {
        engine::WorkerPool::Run([state, workers] {
            std::unique_lock lock(state->mutex);
            ++state->arrived;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->arrived == workers; });
            ++state->left;
            state->changed.notify_all();
        });
    }
    std::unique_lock lock(state->mutex);
    state->changed.wait(lock, [&] { return state->left == workers; });
}

}  // namespace test
