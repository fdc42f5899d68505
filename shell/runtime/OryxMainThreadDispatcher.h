#pragma once
// The scene component that fronts the process-wide main-thread queue (MainThreadQueue).
//
// It lives with its scene; the queue lives for the process. Everything queued through a
// dispatcher goes into that one queue, and once per frame, in Update on the main thread, the first
// active dispatcher to update drains it. A thread that must keep calling in after the scene may be
// gone keeps CrossThreadEntry(), the queue itself, and never a pointer to this component.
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
    // Any thread, while this component exists. Same as Enqueue(action).
    void ExecuteInMainThread(std::function<void()> action) override;
    // The process-wide queue this component forwards to; outlives every scene.
    IMainThreadExecutor& CrossThreadEntry() override;

    // Any thread, while this component exists. Queues the start of `routine` on this dispatcher's
    // object (on the draining dispatcher's, when this one is gone or inactive by then).
    void Enqueue(engine::Routine routine);
    // Any thread, while this component exists. Queues `action` to run on the main thread inside
    // its own one-step routine.
    void Enqueue(std::function<void()> action);
    // Any thread, while this component exists. As Enqueue(action); the task completes with true
    // after the action returned, or with the error it raised.
    MainThreadTask EnqueueAsync(std::function<void()> action);

    // Injection point of the container; nothing to receive.
    void Construct() {}

    void Update() override;

    // Entries waiting for the next drain (tests and benchmarks).
    static std::size_t QueuedCount();
    // True on the thread that drained the queue last (the main thread, once a frame has run).
    static bool IsMainThread();

private:
    static void Reflect(engine::ClassBuilder<OryxMainThreadDispatcher>& b) {
        b.InjectMethod("Construct", &OryxMainThreadDispatcher::Construct);
    }
};

}  // namespace shell
