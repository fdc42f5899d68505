#pragma once
// Hands actions from any thread to the main thread.
//
// One first-in-first-out queue serves every dispatcher; it is created on first use and is its
// own lock. Each entry starts a routine on a dispatcher's object; an action is wrapped in a
// routine that runs it on its first step and then waits one frame, so an action that raises ends
// only its own routine (the routine layer logs the error) and the drain goes on.
//
// Once per frame, in Update on the main thread, the first active dispatcher to update drains the
// queue under the lock. The lock is recursive: an action that enqueues from the main thread runs
// in the same drain; other threads wait until the drain ends. Order of enqueueing is kept.
#include <cstddef>
#include <functional>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/MainThreadTask.h"

namespace shell {

class OryxMainThreadDispatcher final : public engine::Component, public IMainThreadExecutor {
    ENGINE_CLASS(OryxMainThreadDispatcher, engine::Component)
public:
    // Any thread. Same as Enqueue(action).
    void ExecuteInMainThread(std::function<void()> action) override;

    // Any thread. Queues the start of `routine` on this dispatcher's object (on the draining
    // dispatcher's, when this one is gone or inactive by then).
    void Enqueue(engine::Routine routine);
    // Any thread. Queues `action` to run on the main thread inside its own one-step routine.
    void Enqueue(std::function<void()> action);
    // Any thread. As Enqueue(action); the task completes with true after the action returned,
    // or with the error it raised.
    MainThreadTask EnqueueAsync(std::function<void()> action);

    // Injection point of the container; nothing to receive.
    void Construct() {}

    void Update() override;

    // Entries waiting for the next drain (tests and benchmarks).
    static std::size_t QueuedCount();
    // True on the thread that drained the queue last (the main thread, once a frame has run).
    static bool IsMainThread();

private:
    struct ExecutionQueue;
    static ExecutionQueue& _executionQueue();
    static engine::Routine RunOnce(std::function<void()> action);
    static engine::Routine RunAndComplete(std::function<void()> action, MainThreadTask::Completer completer);

    static void Reflect(engine::ClassBuilder<OryxMainThreadDispatcher>& b) {
        b.InjectMethod("Construct", &OryxMainThreadDispatcher::Construct);
    }
};

}  // namespace shell
