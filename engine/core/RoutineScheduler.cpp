#include "engine/core/RoutineScheduler.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        p.state->leaf = p.continuation;
        return p.continuation;
    }
    if (p.state) {
        p.state->finished = true;
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine ended by an error: ") + e.what());
            } catch (...) {
                Log::Error("Routine ended by an error");
            }
        }
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = _h.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->leaf = _h;
    child.state->wait = WaitKind::None;
    return _h;  // the inner routine's first step runs at once
}

void Routine::await_resume() {
    if (_h && _h.promise().error) std::rethrow_exception(_h.promise().error);
}

namespace detail {
void SuspendOn(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition) {
    RoutineState* s = h.promise().state;
    if (!s) return;  // a routine resumed by hand, outside a scheduler: nothing to record
    const TimeState& t = World::Current().GetTime();
    s->leaf = h;
    s->wait = kind;
    s->suspendedFrame = t.frameCount;
    s->condition = std::move(condition);
    if (kind == WaitKind::GameSeconds) s->until = t.time + seconds;
    if (kind == WaitKind::RealSeconds) s->until = t.realtimeSinceStartup + seconds;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (std::size_t i = 1; i < _entries.size(); ++i)
        if (_entries[i]) Free(i);
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, const TimeState& time) {
    if (!routine.Valid() || routine.Done()) return {};
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_entries.size());
        _entries.emplace_back();
        _generations.push_back(0);
    }
    std::unique_ptr<Entry> entry;
    if (!_spare.empty()) {
        entry = std::move(_spare.back());
        _spare.pop_back();
    } else {
        entry = std::make_unique<Entry>();
    }
    entry->generation = ++_generations[index];
    entry->owner = owner;
    entry->root = std::move(routine);
    Routine::Handle h = entry->root.Release();
    h.promise().state = &entry->state;
    entry->root = Routine(h);
    entry->state.leaf = h;
    entry->state.suspendedFrame = time.frameCount;
    _entries[index] = std::move(entry);
    ++_live;
    if (owner) ++owner->_routineCount;
    RoutineHandle handle{index, _entries[index]->generation};
    Resume(index);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.index == 0 || handle.index >= _entries.size()) return false;
    const auto& e = _entries[handle.index];
    return e && e->generation == handle.generation && !e->stopped && !e->state.finished;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& e = *_entries[handle.index];
    e.stopped = true;
    if (!e.running) Free(handle.index);  // a running routine is freed when it next suspends
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    if (!owner || owner->_routineCount == 0) return;
    for (std::size_t i = 1; i < _entries.size(); ++i) {
        auto& e = _entries[i];
        if (!e || e->owner != owner || e->stopped) continue;
        e->stopped = true;
        // The owner may be freed before a running entry is, so let go of it now.
        --e->owner->_routineCount;
        e->owner = nullptr;
        if (!e->running) Free(i);
    }
}

bool RoutineScheduler::Ready(const Entry& e, const TimeState& t) const {
    if (e.stopped || e.state.finished || e.running) return false;
    if (e.owner && e.owner->IsPendingDestroy()) return false;  // it goes at the end of this frame
    if (e.state.suspendedFrame >= t.frameCount) return false;
    switch (e.state.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds: return t.time >= e.state.until;
        case WaitKind::RealSeconds: return t.realtimeSinceStartup >= e.state.until;
        case WaitKind::Until: return !e.state.condition || e.state.condition();
        case WaitKind::While: return !e.state.condition || !e.state.condition();
    }
    return true;
}

void RoutineScheduler::Tick(const TimeState& time) {
    const std::size_t n = _entries.size();
    for (std::size_t i = 1; i < n; ++i) {
        if (!_entries[i] || !Ready(*_entries[i], time)) continue;
        Resume(i);
    }
}

void RoutineScheduler::Resume(std::size_t index) {
    Entry* e = _entries[index].get();
    e->running = true;
    e->state.wait = WaitKind::None;
    e->state.condition = nullptr;
    e->state.leaf.resume();
    // The entry may have been freed by a Clear from inside the step; look it up again.
    if (index >= _entries.size() || _entries[index].get() != e) return;
    e->running = false;
    if (e->stopped || e->state.finished) Free(index);
}

void RoutineScheduler::Free(std::size_t index) {
    std::unique_ptr<Entry> e = std::move(_entries[index]);
    _free.push_back(static_cast<std::uint32_t>(index));
    --_live;
    if (e->owner) --e->owner->_routineCount;
    // Destroying the frames may run destructors that start or stop other routines.
    e->root = Routine();
    if (_spare.size() >= MAX_SPARE) return;
    // Kept for the next Start: one-step routines come and go by the thousand.
    e->state = RoutineState();
    e->owner = nullptr;
    e->running = false;
    e->stopped = false;
    _spare.push_back(std::move(e));
}

}  // namespace engine
