#include "shell/runtime/MainThreadQueue.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Prefetch.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace shell {
namespace {

// Trivially destructible, so they can still be read after the thread's lease has ended.
thread_local void* leasedShard = nullptr;  // the thread's shard of Instance()
thread_local bool leaseEnded = false;
thread_local bool draining = false;

// A buffer keeps its room between drains while the drains need it: above this many entries it is
// cut back once a drain takes less than a quarter of it (growing it again costs fresh pages).
constexpr std::size_t KEPT_ENTRIES = 1024;

template <class T>
void Trim(std::vector<T>& entries) {
    const std::size_t used = entries.size();
    entries.clear();
    if (entries.capacity() > KEPT_ENTRIES && entries.capacity() / 4 > used) {
        entries.shrink_to_fit();
        entries.reserve(std::max(KEPT_ENTRIES, used));
    }
}

// Far enough ahead that an entry arrives from another core's cache before it is started.
constexpr std::size_t PREFETCH_AHEAD = 8;

}  // namespace

// Hands the thread's shard back when the thread ends; what it holds still runs at the next drain.
struct MainThreadQueue::ShardLease {
    ~ShardLease() {
        leaseEnded = true;
        if (leasedShard) Instance().Release(*static_cast<Shard*>(leasedShard));
        leasedShard = nullptr;
    }
};

MainThreadQueue& MainThreadQueue::Instance() {
    // Never destroyed: threads of the platform may still call in while statics are torn down.
    static MainThreadQueue* const queue = new MainThreadQueue();
    return *queue;
}

MainThreadQueue::MainThreadQueue() {
    _shards.push_back(std::make_unique<Shard>());
    _ending = _shards.back().get();
    _shardCount.store(_shards.size(), std::memory_order_release);
}

// `action` is used in the first step only, which runs inside StartRoutine while the entry that
// holds it is still there; the frame does not carry a copy of it.
engine::Routine MainThreadQueue::RunOnce(const std::function<void()>& action) {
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
    Push(std::move(action), engine::Routine(), host);
}

void MainThreadQueue::Enqueue(engine::Routine routine, engine::Handle<engine::Component> host) {
    if (!routine.Valid()) return;
    Push(nullptr, std::move(routine), host);
}

MainThreadTask MainThreadQueue::EnqueueAsync(std::function<void()> action, engine::Handle<engine::Component> host) {
    MainThreadTask task;
    Enqueue(RunAndComplete(std::move(action), task.MakeCompleter()), host);
    return task;
}

MainThreadQueue::Shard& MainThreadQueue::LocalShard() {
    if (leasedShard) return *static_cast<Shard*>(leasedShard);
    if (leaseEnded) return *_ending;  // the thread is ending: its lease is gone for good
    Shard* shard;
    {
        std::lock_guard lock(_shardsMutex);
        if (!_unowned.empty()) {
            shard = _unowned.back();
            _unowned.pop_back();
        } else {
            _shards.push_back(std::make_unique<Shard>());
            shard = _shards.back().get();
            _shardCount.store(_shards.size(), std::memory_order_release);
        }
    }
    static thread_local ShardLease lease;  // made once per thread; its end gives the shard back
    leasedShard = shard;
    return *shard;
}

void MainThreadQueue::Release(Shard& shard) {
    std::lock_guard lock(_shardsMutex);
    _unowned.push_back(&shard);
}

void MainThreadQueue::Push(std::function<void()> action, engine::Routine routine,
                           engine::Handle<engine::Component> host) {
    // The draining thread adds to the drain in progress, behind what it already holds.
    if (draining) {
        _late.push_back({0, std::move(action), std::move(routine), host});
        return;
    }
    Shard& shard = LocalShard();
    std::lock_guard lock(shard.mutex);
    // Room first: a ticket once drawn must reach the shard, or the entries behind it wait forever.
    if (shard.entries.size() == shard.entries.capacity())
        shard.entries.reserve(std::max<std::size_t>(64, shard.entries.capacity() * 2));
    const std::uint64_t ticket = _nextTicket.fetch_add(1, std::memory_order_relaxed);
    shard.entries.push_back({ticket, std::move(action), std::move(routine), host});
    shard.pending.store(true, std::memory_order_release);
}

void MainThreadQueue::Start(Entry& entry, DrainContext& drain) {
    engine::Component* host = entry.host.Get();
    // The enqueuing dispatcher may have gone or been switched off since; the entry must still run.
    if (!host || !host->GetSceneObject()->ActiveInHierarchy()) host = &drain.drainer;
    if (entry.routine.Valid()) {
        host->StartRoutine(std::move(entry.routine));
        return;
    }
    EndOneStep(drain);
    const engine::RoutineHandle started = host->StartRoutine(RunOnce(entry.action));
    if (started && &host->GetSceneObject()->GetWorld() == &drain.world) _started.handles.push_back(started);
}

void MainThreadQueue::BeginOneStepSweep(DrainContext& drain) {
    const std::int64_t frame = drain.world.GetTime().frameCount;
    _toEnd.clear();
    if (!_started.handles.empty()) {
        engine::Component* last = _started.drainer.Get();
        const bool sameWorld = last && &last->GetSceneObject()->GetWorld() == &drain.world;
        if (sameWorld && _started.frame == frame) return;  // a second drain in the frame adds to them
        // Those of another world (or of a world whose drainer is gone) end at their next resume.
        if (sameWorld) _toEnd.swap(_started.handles);
        _started.handles.clear();
    }
    _started.drainer = engine::Handle<engine::Component>(&drain.drainer);
    _started.frame = frame;
}

void MainThreadQueue::EndOneStep(DrainContext& drain) {
    if (drain.nextToEnd >= _toEnd.size()) return;
    engine::RoutineScheduler& routines = drain.world.Routines();
    // Their slots and frames were last touched a frame ago: ask for them a few ahead.
    if (drain.nextToEnd + 2 * PREFETCH_AHEAD < _toEnd.size())
        routines.PrefetchSlot(_toEnd[drain.nextToEnd + 2 * PREFETCH_AHEAD]);
    if (drain.nextToEnd + PREFETCH_AHEAD < _toEnd.size())
        routines.PrefetchFrame(_toEnd[drain.nextToEnd + PREFETCH_AHEAD]);
    // Stop is a no-op for one that ended already, for instance with its host.
    routines.Stop(_toEnd[drain.nextToEnd++]);
}

void MainThreadQueue::Collect() {
    if (_shardCount.load(std::memory_order_acquire) != _drainShards.size()) {
        std::lock_guard lock(_shardsMutex);
        _drainShards.clear();
        for (const auto& shard : _shards) _drainShards.push_back(shard.get());
    }
    for (Shard* shard : _drainShards) {
        if (!shard->pending.load(std::memory_order_acquire)) continue;
        std::lock_guard lock(shard->mutex);
        shard->entries.swap(shard->taken);
        shard->pending.store(false, std::memory_order_relaxed);
    }
}

void MainThreadQueue::Drain(engine::Component& drainer) {
    if (draining) return;
    _drainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    Collect();
    draining = true;
    DrainContext drain{drainer, drainer.GetSceneObject()->GetWorld()};
    BeginOneStepSweep(drain);
    struct EndOfDrain {
        MainThreadQueue& queue;
        ~EndOfDrain() {
            draining = false;
            for (Shard* shard : queue._drainShards) Trim(shard->taken);
            queue._toEnd.clear();  // after an error: those left end at their next resume
        }
    } endOfDrain{*this};
    RunInOrder(drain);
    while (!_late.empty()) {
        Entry entry = std::move(_late.front());
        _late.pop_front();
        Start(entry, drain);
    }
    while (drain.nextToEnd < _toEnd.size()) EndOneStep(drain);
}

void MainThreadQueue::RunInOrder(DrainContext& drain) {
    // Each source is in ticket order already; place every entry at its ticket's offset.
    std::uint64_t last = _nextToRun;
    std::size_t count = _heldBack.size();
    if (!_heldBack.empty()) last = std::max(last, _heldBack.back().ticket);
    for (Shard* shard : _drainShards) {
        if (shard->taken.empty()) continue;
        count += shard->taken.size();
        last = std::max(last, shard->taken.back().ticket);
    }
    if (count == 0) return;
    _order.assign(static_cast<std::size_t>(last - _nextToRun) + 1, nullptr);
    auto place = [this](std::vector<Entry>& entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i + PREFETCH_AHEAD < entries.size()) engine::PrefetchObject(&entries[i + PREFETCH_AHEAD]);
            Entry& entry = entries[i];
            assert(entry.ticket >= _nextToRun);
            _order[static_cast<std::size_t>(entry.ticket - _nextToRun)] = &entry;
        }
    };
    place(_heldBack);
    for (Shard* shard : _drainShards) place(shard->taken);
    _inHand = count;

    std::size_t next = 0;
    try {
        for (; next < _order.size() && _order[next]; ++next) {
            // Entries were written by the producers' cores and are taken in ticket order, from
            // one shard and then another: ask for them a few ahead.
            if (next + PREFETCH_AHEAD < _order.size()) engine::PrefetchObject(_order[next + PREFETCH_AHEAD]);
            --_inHand;
            Start(*_order[next], drain);
        }
    } catch (...) {
        HoldBack(next + 1);
        throw;
    }
    HoldBack(next);
}

void MainThreadQueue::HoldBack(std::size_t from) {
    // Everything before `from` has started; the rest waits behind the first missing ticket.
    _nextToRun += from;
    _heldBackNext.clear();
    for (std::size_t i = from; i < _order.size(); ++i) {
        if (!_order[i]) continue;
        _heldBackNext.push_back(std::move(*_order[i]));
    }
    _order.clear();
    _inHand = 0;
    _heldBack.swap(_heldBackNext);
    Trim(_heldBackNext);
}

std::size_t MainThreadQueue::QueuedCount() {
    std::size_t count = 0;
    {
        std::lock_guard lock(_shardsMutex);
        for (const auto& shard : _shards) {
            std::lock_guard shardLock(shard->mutex);
            count += shard->entries.size();
        }
    }
    if (IsMainThread()) count += _heldBack.size() + _inHand + _late.size();
    return count;
}

std::size_t MainThreadQueue::ShardCount() { return _shardCount.load(std::memory_order_acquire); }

bool MainThreadQueue::IsMainThread() const {
    return _drainThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

}  // namespace shell
