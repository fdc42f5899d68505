/*
 * Carries the outcome of a queued action to its waiters through a state shared by task copies and
 * one completer. The completer stores the outcome under the mutex and wakes the waiters; the task
 * side reads or blocks under that same mutex.
 */
#include "shell/runtime/MainThreadTask.h"

#include <cassert>
#include <future>
#include <utility>

#include "shell/runtime/MainThreadQueue.h"

namespace shell {

MainThreadTask::MainThreadTask() : _state(std::make_shared<State>()) {}

bool MainThreadTask::IsDone() const {
    std::lock_guard lock(_state->mutex);
    return _state->done;
}

bool MainThreadTask::Result() const {
    Wait();
    std::exception_ptr error = Error();
    if (error) std::rethrow_exception(error);
    return true;
}

std::exception_ptr MainThreadTask::Error() const {
    std::lock_guard lock(_state->mutex);
    return _state->error;
}

void MainThreadTask::Wait() const {
    std::unique_lock lock(_state->mutex);
    // A finished task may be waited on from the main thread, since the wait then returns at once.
    assert((_state->done || !MainThreadQueue::Instance().IsMainThread()) &&
           "waiting on the main thread for an action that only the main thread can run");
    _state->completed.wait(lock, [this] { return _state->done; });
}

bool MainThreadTask::WaitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_state->mutex);
    return _state->completed.wait_for(lock, timeout, [this] { return _state->done; });
}

MainThreadTask::Completer& MainThreadTask::Completer::operator=(Completer&& other) noexcept {
    if (this != &other) {
        // The task being replaced is failed first, or its waiters would block for ever.
        if (_state) Complete(std::make_exception_ptr(std::future_error(std::future_errc::broken_promise)));
        _state = std::move(other._state);
    }
    return *this;
}

MainThreadTask::Completer::~Completer() {
    if (_state) Complete(std::make_exception_ptr(std::future_error(std::future_errc::broken_promise)));
}

void MainThreadTask::Completer::Complete(std::exception_ptr error) {
    // Emptying _state first turns a second Complete, or the destructor after it, into a no-op. The
    // local pointer keeps the state alive through the notify.
    std::shared_ptr<State> state = std::exchange(_state, nullptr);
    if (!state) return;
    {
        std::lock_guard lock(state->mutex);
        // Both fields change under one lock, so whoever sees done also sees the final error.
        state->done = true;
        state->error = std::move(error);
    }
    state->completed.notify_all();
}

}  // namespace shell
