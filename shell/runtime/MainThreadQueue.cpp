#include "shell/runtime/MainThreadQueue.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace shell {
namespace {

// Trivially destructible, so they can still be read after the thread's lease has ended.
thread_local void* leasedShard = nullptr;  // the thread's shard of Instance()
thread_local bool leaseEnded = false;
thread_local bool draining = false;

// A buffer keeps its room between drains up to this many entries.
constexpr std::size_t KEPT_ENTRIES = 4096;

template <class T>
void Trim(std::vector<T>& entries) {
    entries.clear();
    if (entries.capacity() > KEPT_ENTRIES) {
        entries.shrink_to_fit();
        entries.reserve(KEPT_ENTRIES);
    }
}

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

void MainThreadQueue::Start(Entry& entry, engine::Component& drainer) {
    engine::Component* host = entry.host.Get();
    // The enqueuing dispatcher may have gone or been switched off since; the entry must still run.
    if (!host || !host->GetSceneObject()->ActiveInHierarchy()) host = &drainer;
    if (entry.routine.Valid())
        host->StartRoutine(std::move(entry.routine));
    else
        host->StartRoutine(RunOnce(std::move(entry.action)));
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
    struct EndOfDrain {
        MainThreadQueue& queue;
        ~EndOfDrain() {
            draining = false;
            for (Shard* shard : queue._drainShards) Trim(shard->taken);
        }
    } endOfDrain{*this};
    RunInOrder(drainer);
    while (!_late.empty()) {
        Entry entry = std::move(_late.front());
        _late.pop_front();
        Start(entry, drainer);
    }
}

void MainThreadQueue::RunInOrder(engine::Component& drainer) {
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
        for (Entry& entry : entries) {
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
            --_inHand;
            Start(*_order[next], drainer);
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
