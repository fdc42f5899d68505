/*
 * Drives coroutines through a table of reusable slots. Start gives a routine a slot and runs its
 * first step; an engine wait inside it ends in SuspendOn, which writes the wait and the innermost
 * coroutine into the slot's state. Tick passes slots that Ready accepts to Resume, which continues
 * that coroutine and frees the slot once the chain has ended or been stopped. Routines that await
 * each other share one state, so a chain is a single entry. A step may start or stop routines
 * itself, hence the generation and running checks around a resume.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/LogText.h"
#include "engine/core/Prefetch.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

// Runs when a coroutine's body is over. A nested routine hands control straight to its awaiting
// parent, which becomes the leaf again first, so that a wait the parent begins next is resumed in
// the right place. Its error is not logged here, because await_resume passes it on to the parent.
// Only the outermost routine marks the chain finished and logs.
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
                Log::Error(std::string("Routine ended by an error: ") + LogText::Quote(e.what(), 2000));
            } catch (...) {
                Log::Error("Routine ended by an error");
            }
        }
    }
    return std::noop_coroutine();
}

// Joins the inner routine to the chain of `parent`: both point at the same state, and the
// continuation tells FinalAwaiter where to return. The leaf must move to the child, since Resume
// continues only the leaf.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = _h.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->leaf = _h;
    child.state->wait = WaitKind::None;
    return _h;  // the inner routine's first step runs at once
}

void Routine::await_resume() {
    // Throws the inner routine's error inside the awaiting one, which may catch it. If it does
    // not, the error is stored in that promise and climbs one level at a time to the outermost
    // routine.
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
    if (condition)
        s->condition = std::move(condition);
    else if (s->condition)
        s->condition = nullptr;
    // The end time is fixed at suspension: at game time 10.0 a wait of 0.5 gives 10.5, and the
    // first later frame whose time is at least 10.5 resumes the routine.
    if (kind == WaitKind::GameSeconds) s->until = t.time + seconds;
    if (kind == WaitKind::RealSeconds) s->until = t.realtimeSinceStartup + seconds;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (std::size_t i = 1; i < _slots; ++i)
        if (At(i).live) Free(i);
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, const TimeState& time) {
    if (!routine.Valid() || routine.Done()) return {};
    std::size_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = _slots;
        // Slot 1 makes the first chunk; with 256 slots to a chunk, index 256 gives 256 >> 8 = 1
        // and so makes the second. The counts grow along with the chunks, as both are read with
        // the same chunk number.
        if ((index >> CHUNK_BITS) >= _chunks.size()) {
            _chunks.push_back(std::make_unique<Entry[]>(CHUNK));
            _counts.emplace_back();
        }
        _free.reserve(index + 1);  // so that Free never has to allocate
        ++_slots;
    }
    Entry& e = At(index);
    // A reused slot gets a new generation, so handles to its former routine no longer match.
    ++e.generation;
    e.live = true;
    e.owner = owner;
    Routine::Handle h = routine.Release();
    // Must be set before the first step runs: SuspendOn records nothing for a routine without a
    // state.
    h.promise().state = &e.state;
    e.root = Routine(h);
    e.state.leaf = h;
    e.state.suspendedFrame = time.frameCount;
    ++_live;
    ++_counts[index >> CHUNK_BITS].live;
    if (owner) ++owner->_routineCount;
    const std::uint32_t generation = e.generation;
    Resume(index);
    // The slot does not move; only a routine ended, stopped or replaced in its first step is gone.
    if (!e.live || e.generation != generation || e.stopped || e.state.finished) return {};
    CountStarted(index);
    return {static_cast<std::uint32_t>(index), generation};
}

// A routine stopped during its own step reads as ended at once, although its slot is still held
// until that step suspends.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.index == 0 || handle.index >= _slots) return false;
    const Entry& e = At(handle.index);
    return e.live && e.generation == handle.generation && !e.stopped && !e.state.finished;
}

void RoutineScheduler::PrefetchSlot(RoutineHandle handle) const {
    if (handle.index == 0 || handle.index >= _slots) return;
    PrefetchObject(&At(handle.index));
}

void RoutineScheduler::PrefetchFrame(RoutineHandle handle) const {
    if (handle.index == 0 || handle.index >= _slots) return;
    const Entry& e = At(handle.index);
    if (e.live && e.generation == handle.generation) __builtin_prefetch(e.state.leaf.address());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& e = At(handle.index);
    e.stopped = true;
    if (!e.running) Free(handle.index);  // a running routine is freed when it next suspends
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // The count kept on the component spares the walk over all slots when it has no routines.
    if (!owner || owner->_routineCount == 0) return;
    for (std::size_t i = 1; i < _slots; ++i) {
        Entry& e = At(i);
        if (!e.live || e.owner != owner || e.stopped) continue;
        e.stopped = true;
        // The owner may be freed before a running entry is, so let go of it now.
        --e.owner->_routineCount;
        // Free lowers the count only for an entry that still has an owner, so this one is not
        // counted down twice.
        e.owner = nullptr;
        if (!e.running) Free(i);
    }
}

// The cheap checks come first, so a condition, which is the caller's own code, is not called for a
// routine that could not resume anyway. Until and While count as over when they hold no condition.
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
    // Slots added by the resumes below lie past `n` and are not visited. A routine started into a
    // reused slot may be visited, but its suspendedFrame is the current frame and Ready refuses
    // it.
    const std::size_t n = _slots;
    for (std::size_t chunk = 0; chunk < _chunks.size() && (chunk << CHUNK_BITS) < n; ++chunk) {
        const ChunkCount& count = _counts[chunk];
        // With 3 live routines all counted in frame 40, the chunk is skipped in a tick of frame 40
        // and walked in frame 41.
        if (count.live == 0 || (count.frame >= time.frameCount && count.inFrame == count.live)) continue;
        const std::size_t end = std::min(n, (chunk + 1) << CHUNK_BITS);
        for (std::size_t i = std::max<std::size_t>(1, chunk << CHUNK_BITS); i < end; ++i) {
            const Entry& e = At(i);
            if (!e.live || !Ready(e, time)) continue;
            Resume(i);
        }
    }
}

void RoutineScheduler::CountStarted(std::size_t index) {
    const std::int64_t frame = At(index).state.suspendedFrame;
    ChunkCount& count = _counts[index >> CHUNK_BITS];
    // A later frame starts the count again from zero; a start from an earlier frame than the one
    // recorded is not counted.
    if (frame > count.frame) {
        count.frame = frame;
        count.inFrame = 0;
    }
    if (frame == count.frame) ++count.inFrame;
}

void RoutineScheduler::Resume(std::size_t index) {
    Entry& e = At(index);
    const std::uint32_t generation = e.generation;
    e.running = true;
    // The old wait is cleared before the step, because the step records its next one in the same
    // state.
    e.state.wait = WaitKind::None;
    e.state.condition = nullptr;
    e.state.leaf.resume();
    // A Clear from inside the step may have freed the slot, and a later start taken it again.
    if (!e.live || e.generation != generation) return;
    e.running = false;
    if (e.stopped || e.state.finished) Free(index);
}

void RoutineScheduler::Free(std::size_t index) {
    Entry& e = At(index);
    Routine root = std::move(e.root);
    std::function<bool()> condition = std::move(e.state.condition);
    ChunkCount& count = _counts[index >> CHUNK_BITS];
    // A routine that ended in its first step was never counted, yet may lower the count here; that
    // errs on the side of walking the chunk.
    if (e.state.suspendedFrame == count.frame && count.inFrame > 0) --count.inFrame;
    --count.live;
    if (e.owner) --e.owner->_routineCount;
    e.owner = nullptr;
    e.live = false;
    e.running = false;
    e.stopped = false;
    e.state.leaf = {};
    e.state.wait = WaitKind::None;
    e.state.until = 0;
    e.state.condition = nullptr;
    e.state.suspendedFrame = -1;
    e.state.finished = false;
    _free.push_back(static_cast<std::uint32_t>(index));
    --_live;
    // Destroying the frames (here, as they go out of scope) may run destructors that start or
    // stop other routines; the slot is already free for them.
}

}  // namespace engine
