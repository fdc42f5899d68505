#include "shell/runtime/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

namespace shell {
namespace {

using Entry = MainThreadQueue::Entry;

// Entries move between threads in chains of up to BATCH: a thread takes a chain from the shared
// pool when its own cache is empty and gives one back when its cache is full, so the shared lock
// is taken once per BATCH entries at most. Entries are never freed (the queue lives for the
// process); their number stays near the most ever waiting at once.
constexpr std::size_t BATCH = 128;

struct SharedPool {
    std::mutex mutex;
    std::vector<std::pair<Entry*, std::size_t>> chains;  // guarded by mutex
};

SharedPool& Shared() {
    static SharedPool* const pool = new SharedPool();  // never destroyed, like the queue
    return *pool;
}

// Trivially destructible, so it can still be read once the thread's cache is gone (a static
// destructor that enqueues at exit then gets an entry of its own).
thread_local bool cacheGone = false;

class EntryCache {
public:
    ~EntryCache() {
        while (_count != 0) GiveBack();
        cacheGone = true;
    }
    Entry* Take() {
        if (cacheGone) return new Entry();
        if (_count == 0) Refill();
        Entry* e = _free;
        _free = e->next;
        --_count;
        e->next = nullptr;
        return e;
    }
    void Return(Entry* e) {
        if (cacheGone) return delete e;
        e->next = _free;
        _free = e;
        if (++_count >= 2 * BATCH) GiveBack();
    }

private:
    void Refill() {
        {
            SharedPool& shared = Shared();
            std::lock_guard lock(shared.mutex);
            if (!shared.chains.empty()) {
                std::tie(_free, _count) = shared.chains.back();
                shared.chains.pop_back();
                return;
            }
        }
        for (std::size_t i = 0; i < BATCH; ++i) {
            Entry* e = new Entry();
            e->next = _free;
            _free = e;
        }
        _count = BATCH;
    }
    // Hands a chain of up to BATCH entries to the shared pool, keeping the rest.
    void GiveBack() {
        Entry* head = _free;
        Entry* last = head;
        std::size_t n = 1;
        for (; n < BATCH && last->next; ++n) last = last->next;
        _free = last->next;
        _count -= n;
        last->next = nullptr;
        SharedPool& shared = Shared();
        std::lock_guard lock(shared.mutex);
        shared.chains.emplace_back(head, n);
    }

    Entry* _free = nullptr;
    std::size_t _count = 0;
};

thread_local EntryCache cache;

}  // namespace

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

void MainThreadQueue::Push(std::function<void()> action, engine::Routine routine,
                           engine::Handle<engine::Component> host) {
    Entry* entry = cache.Take();
    entry->action = std::move(action);
    entry->routine = std::move(routine);
    entry->host = host;
    // The draining thread adds to the drain in progress, behind what it already holds.
    if (_inDrain.load(std::memory_order_acquire) && IsMainThread()) {
        (_drainTail ? _drainTail->next : _drainHead) = entry;
        _drainTail = entry;
        ++_drainCount;
        return;
    }
    Entry* top = _waiting.load(std::memory_order_relaxed);
    do {
        entry->next = top;
    } while (!_waiting.compare_exchange_weak(top, entry, std::memory_order_release, std::memory_order_relaxed));
    _waitingCount.fetch_add(1, std::memory_order_relaxed);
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
    Entry* taken = _waiting.exchange(nullptr, std::memory_order_acquire);
    // Newest first on the stack: turned round, they run in the order they were pushed.
    Entry* oldest = nullptr;
    Entry* newest = taken;
    std::size_t count = 0;
    while (taken) {
        Entry* next = taken->next;
        taken->next = oldest;
        oldest = taken;
        taken = next;
        ++count;
    }
    _waitingCount.fetch_sub(count, std::memory_order_relaxed);
    // Entries left by a drain that an error cut short go first.
    if (oldest) {
        (_drainTail ? _drainTail->next : _drainHead) = oldest;
        _drainTail = newest;
        _drainCount += count;
    }
    if (!_drainHead) return;
    _inDrain.store(true, std::memory_order_release);
    struct EndOfDrain {
        std::atomic<bool>& inDrain;
        ~EndOfDrain() { inDrain.store(false, std::memory_order_release); }
    } endOfDrain{_inDrain};
    while (_drainHead) {
        Entry* entry = _drainHead;
        _drainHead = entry->next;
        if (!_drainHead) _drainTail = nullptr;
        --_drainCount;
        entry->next = nullptr;
        // Back to the pool whatever Start does; what it did not take is released here, on the
        // main thread.
        struct Recycle {
            Entry* entry;
            ~Recycle() {
                entry->action = nullptr;
                entry->routine = engine::Routine();
                entry->host = nullptr;
                cache.Return(entry);
            }
        } recycle{entry};
        Start(*entry, drainer);
    }
}

std::size_t MainThreadQueue::QueuedCount() {
    return _waitingCount.load(std::memory_order_relaxed) + (IsMainThread() ? _drainCount : 0);
}

bool MainThreadQueue::IsMainThread() const {
    return _drainThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

}  // namespace shell
