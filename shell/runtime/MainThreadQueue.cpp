#include "shell/runtime/MainThreadQueue.h"

#include <utility>

namespace shell {

MainThreadQueue& MainThreadQueue::Instance() {
    // Never destroyed: threads of the platform may still call in while statics are torn down.
    static MainThreadQueue* const queue = new MainThreadQueue();
    return *queue;
}

engine::Routine MainThreadQueue::RunOnce(std::function<void()> action) {
    if (action) action();
    co_await engine::WaitForNextFrame();
}

engine::Routine MainThreadQueue::RunAndComplete(std::function<void()> action, MainThreadTask::Completer completer) {
    try {
        if (action) action();
        completer.Complete(nullptr);
    } catch (...) {
        completer.Complete(std::current_exception());
    }
    co_await engine::WaitForNextFrame();
}

void MainThreadQueue::ExecuteInMainThread(std::function<void()> action) { Enqueue(std::move(action), nullptr); }

void MainThreadQueue::Enqueue(std::function<void()> action, engine::Handle<engine::Component> host) {
    Push({std::move(action), engine::Routine(), host});
}

void MainThreadQueue::Enqueue(engine::Routine routine, engine::Handle<engine::Component> host) {
    if (!routine.Valid()) return;
    Push({nullptr, std::move(routine), host});
}

MainThreadTask MainThreadQueue::EnqueueAsync(std::function<void()> action, engine::Handle<engine::Component> host) {
    MainThreadTask task;
    Enqueue(RunAndComplete(std::move(action), task.MakeCompleter()), host);
    return task;
}

void MainThreadQueue::Push(Entry entry) {
    // The draining thread adds to the drain in progress, behind what it already holds.
    if (_inDrain.load(std::memory_order_acquire) && IsMainThread()) {
        _draining.push_back(std::move(entry));
        return;
    }
    std::lock_guard lock(_mutex);
    _waiting.push_back(std::move(entry));
}

void MainThreadQueue::Start(Entry& entry, engine::Component& drainer) {
    engine::Component* host = entry.host.Get();
    // The enqueuing dispatcher may have gone or been switched off since; the entry must still run.
    if (!host || !host->GetSceneObject()->ActiveInHierarchy()) host = &drainer;
    if (entry.routine.Valid())
        host->StartRoutine(std::move(entry.routine));
    else
        host->StartRoutine(RunOnce(std::move(entry.action)));
}

void MainThreadQueue::Drain(engine::Component& drainer) {
    if (_inDrain.load(std::memory_order_relaxed) && IsMainThread()) return;
    _drainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    {
        std::lock_guard lock(_mutex);
        if (_waiting.empty()) return;
        _draining.swap(_waiting);
        _inDrain.store(true, std::memory_order_release);
    }
    struct EndOfDrain {
        std::atomic<bool>& inDrain;
        ~EndOfDrain() { inDrain.store(false, std::memory_order_release); }
    } endOfDrain{_inDrain};
    while (!_draining.empty()) {
        Entry entry = std::move(_draining.front());
        _draining.pop_front();
        Start(entry, drainer);
    }
}

std::size_t MainThreadQueue::QueuedCount() {
    std::lock_guard lock(_mutex);
    return _waiting.size() + (IsMainThread() ? _draining.size() : 0);
}

bool MainThreadQueue::IsMainThread() const {
    return _drainThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

}  // namespace shell
