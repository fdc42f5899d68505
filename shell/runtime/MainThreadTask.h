#pragma once
// The completion of an action handed to the main thread with OryxMainThreadDispatcher::EnqueueAsync
// (or MainThreadQueue::EnqueueAsync).
//
// A copyable view of one shared state; every operation may be called from any thread.
//   From another thread: task.Wait() (or WaitFor), then Result() / Error().
//   From a main-thread routine:
//       auto done = [task] { return task.IsDone(); };
//       co_await engine::WaitUntil(done);
//   The condition is named first: g++ 12 destroys a lambda made inside a co_await operand twice,
//   which breaks captures that own something (such as the task's shared state).
// Never block on the main thread: the action runs there, so Wait would never return.
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace shell {

class MainThreadTask {
public:
    // Completed: the action returned or raised, or it can no longer run.
    bool IsDone() const;
    // True after the action returned; raises the action's error when it failed. Blocks until done.
    bool Result() const;
    // The action's error, or null when it returned normally or has not run yet. An action that
    // could not run (its routine was dropped before starting) fails with std::future_error
    // (broken_promise).
    std::exception_ptr Error() const;
    // Blocks the calling thread until done; not on the main thread.
    void Wait() const;
    // As Wait, for at most `timeout`; false when the task is still pending.
    bool WaitFor(std::chrono::milliseconds timeout) const;

private:
    friend class MainThreadQueue;
    struct State {
        mutable std::mutex mutex;
        std::condition_variable completed;
        bool done = false;
        std::exception_ptr error;
    };

    // Completes the task it was made with exactly once: with the outcome it is given, or, when it
    // is destroyed without one, with a broken-promise error so that no waiter blocks for ever.
    class Completer {
    public:
        explicit Completer(std::shared_ptr<State> state) : _state(std::move(state)) {}
        Completer(Completer&& other) noexcept = default;
        Completer& operator=(Completer&& other) noexcept;
        Completer(const Completer&) = delete;
        Completer& operator=(const Completer&) = delete;
        ~Completer();
        void Complete(std::exception_ptr error);

    private:
        std::shared_ptr<State> _state;
    };

    MainThreadTask();
    Completer MakeCompleter() const { return Completer(_state); }

    std::shared_ptr<State> _state;
};

}  // namespace shell
