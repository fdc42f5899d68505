/*
 * Forwards calls on the scene component to the single MainThreadQueue instance, so no queued work
 * is stored here. Each enqueuing call passes a handle to this component along with the work, which
 * tells the queue which dispatcher it came from. Work handed in on any thread waits there until a
 * dispatcher's Update drains it.
 */
#include "shell/runtime/OryxMainThreadDispatcher.h"

#include <utility>

#include "engine/core/Handle.h"
#include "shell/runtime/MainThreadQueue.h"

namespace shell {

void OryxMainThreadDispatcher::ExecuteInMainThread(std::function<void()> action) { Enqueue(std::move(action)); }

IMainThreadExecutor& OryxMainThreadDispatcher::CrossThreadEntry() { return MainThreadQueue::Instance(); }

void OryxMainThreadDispatcher::Enqueue(std::function<void()> action) {
    MainThreadQueue::Instance().Enqueue(std::move(action), engine::Handle<engine::Component>(this));
}

void OryxMainThreadDispatcher::Enqueue(engine::Routine routine) {
    MainThreadQueue::Instance().Enqueue(std::move(routine), engine::Handle<engine::Component>(this));
}

MainThreadTask OryxMainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    return MainThreadQueue::Instance().EnqueueAsync(std::move(action), engine::Handle<engine::Component>(this));
}

// Passes itself so that the drain has a live component to work with.
void OryxMainThreadDispatcher::Update() { MainThreadQueue::Instance().Drain(*this); }

std::size_t OryxMainThreadDispatcher::QueuedCount() { return MainThreadQueue::Instance().QueuedCount(); }

bool OryxMainThreadDispatcher::IsMainThread() { return MainThreadQueue::Instance().IsMainThread(); }

}  // namespace shell
