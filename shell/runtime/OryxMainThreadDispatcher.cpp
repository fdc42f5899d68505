#include "shell/runtime/OryxMainThreadDispatcher.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Handle.h"

namespace shell {

struct OryxMainThreadDispatcher::ExecutionQueue {
    struct Entry {
        engine::Routine routine;
        // Read on the main thread only; made from a pointer whose handle fields never change.
        engine::Handle<OryxMainThreadDispatcher> owner;
    };
    // Recursive, because an action running in the drain may enqueue again from the main thread.
    std::recursive_mutex mutex;
    std::deque<Entry> entries;
    std::atomic<std::thread::id> drainThread{};
};

OryxMainThreadDispatcher::ExecutionQueue& OryxMainThreadDispatcher::_executionQueue() {
    static ExecutionQueue queue;
    return queue;
}

engine::Routine OryxMainThreadDispatcher::RunOnce(std::function<void()> action) {
    if (action) action();
    co_await engine::WaitForNextFrame();
}

engine::Routine OryxMainThreadDispatcher::RunAndComplete(std::function<void()> action,
                                                         MainThreadTask::Completer completer) {
    try {
        if (action) action();
        completer.Complete(nullptr);
    } catch (...) {
        completer.Complete(std::current_exception());
    }
    co_await engine::WaitForNextFrame();
}

void OryxMainThreadDispatcher::ExecuteInMainThread(std::function<void()> action) {
    Enqueue(std::move(action));
}

void OryxMainThreadDispatcher::Enqueue(std::function<void()> action) {
    Enqueue(RunOnce(std::move(action)));
}

void OryxMainThreadDispatcher::Enqueue(engine::Routine routine) {
    if (!routine.Valid()) return;
    ExecutionQueue& queue = _executionQueue();
    std::lock_guard lock(queue.mutex);
    queue.entries.push_back({std::move(routine), engine::Handle<OryxMainThreadDispatcher>(this)});
}

MainThreadTask OryxMainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    MainThreadTask task;
    Enqueue(RunAndComplete(std::move(action), task.MakeCompleter()));
    return task;
}

void OryxMainThreadDispatcher::Update() {
    ExecutionQueue& queue = _executionQueue();
    std::lock_guard lock(queue.mutex);
    queue.drainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    while (!queue.entries.empty()) {
        ExecutionQueue::Entry entry = std::move(queue.entries.front());
        queue.entries.pop_front();
        OryxMainThreadDispatcher* owner = entry.owner.Get();
        // The enqueuing dispatcher may have gone since; the action must still run.
        if (!owner || !owner->GetSceneObject()->ActiveInHierarchy()) owner = this;
        owner->StartRoutine(std::move(entry.routine));
    }
}

std::size_t OryxMainThreadDispatcher::QueuedCount() {
    ExecutionQueue& queue = _executionQueue();
    std::lock_guard lock(queue.mutex);
    return queue.entries.size();
}

bool OryxMainThreadDispatcher::IsMainThread() {
    return _executionQueue().drainThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

}  // namespace shell
