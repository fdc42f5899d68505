#pragma once
// The process-wide way in to the main thread: the first-in-first-out queue that every
// OryxMainThreadDispatcher forwards to and drains.
//
// It lives for the whole process (it is never destroyed, so a platform thread that calls it while
// the program shuts down is still safe) and needs no dispatcher to exist: what is queued before
// one wakes, or between scenes, waits for the next drain. Code that hands the executor to another
// thread keeps Instance() (or IMainThreadExecutor::CrossThreadEntry()), never a scene component.
//
// Each entry starts a routine on the main thread; an action is wrapped in a routine that runs it on
// its first step and then waits one frame, so an action that raises ends only its own routine.
// Order of enqueueing is kept. What the main thread enqueues during a drain runs in the same
// drain; what other threads enqueue meanwhile runs in the next one. The lock is taken once per
// drain (to take the waiting entries), never while the actions run.
#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/MainThreadTask.h"

namespace shell {

class MainThreadQueue final : public IMainThreadExecutor {
public:
    // The one queue of the process; safe from any thread at any time.
    static MainThreadQueue& Instance();

    // Any thread. The action runs in its own one-step routine on the draining dispatcher's object.
    void ExecuteInMainThread(std::function<void()> action) override;
    // Any thread. As ExecuteInMainThread; the routine starts on `host` when it is still there and
    // active at the drain, else on the draining dispatcher's object.
    void Enqueue(std::function<void()> action, engine::Handle<engine::Component> host);
    // Any thread. Queues the start of `routine`, hosted as above.
    void Enqueue(engine::Routine routine, engine::Handle<engine::Component> host);
    // Any thread. The task completes with true after the action returned, or with its error.
    MainThreadTask EnqueueAsync(std::function<void()> action, engine::Handle<engine::Component> host);

    // Main thread, once per frame: starts every waiting entry, in order, on its host or on
    // `drainer`. A drain started from inside a drain does nothing.
    void Drain(engine::Component& drainer);

    // Entries waiting for a drain (tests and benchmarks).
    std::size_t QueuedCount();
    // True on the thread that drained last (the main thread, once a frame has run).
    bool IsMainThread() const;

    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

private:
    MainThreadQueue() = default;
    ~MainThreadQueue() override = default;

    struct Entry {
        std::function<void()> action;              // wrapped in a one-step routine at the drain...
        engine::Routine routine;                   // ...unless a routine is given as it is
        engine::Handle<engine::Component> host;    // null: the drainer
    };
    void Push(Entry entry);
    static void Start(Entry& entry, engine::Component& drainer);
    static engine::Routine RunOnce(std::function<void()> action);
    static engine::Routine RunAndComplete(std::function<void()> action, MainThreadTask::Completer completer);

    std::mutex _mutex;
    std::deque<Entry> _waiting;  // guarded by _mutex
    std::deque<Entry> _draining; // the drain's own entries; main thread only
    std::atomic<bool> _inDrain{false};
    std::atomic<std::thread::id> _drainThread{};
};

}  // namespace shell
