#pragma once
// The process-wide way in to the main thread: the first-in-first-out queue that every
// OryxMainThreadDispatcher forwards to and drains.
//
// It lives for the whole process (it is never destroyed, so a platform thread that calls it while
// the program shuts down is still safe) and needs no dispatcher to exist: what is queued before
// one wakes, or between scenes, waits for the next drain. Code that hands the executor to another
// thread keeps Instance() (or IMainThreadExecutor::CrossThreadEntry()), never a scene component.
//
// Each entry starts a routine on the main thread; an action is wrapped in a routine that runs it on
// its first step and then waits one frame, so an action that raises ends only its own routine.
// Order of enqueueing is kept, across threads too: an entry enqueued after another one returned
// (on any thread) runs after it. What the main thread enqueues during a drain runs in the same
// drain; what other threads enqueue meanwhile runs in the next one.
//
// Producers do not share a lock: each thread appends to its own shard (taken on its first enqueue,
// handed to a later thread once it ends), under that shard's lock, which only the drain also
// takes. Every entry draws a ticket from one counter; the drain takes each shard's entries and
// runs them by ticket. An entry whose ticket is drawn but not yet appended holds back those behind
// it until the next drain, so the order holds even then. No lock is held while the entries run.
//
// A drain ends the one-step routines the drain of an earlier frame started on its world, which by
// then have waited out their frame, one just before each routine it starts: the slot and frame
// the old one lets go of are still in cache for the new one. What it does not end so (another
// world's, or when no drain comes) ends at its next resume as any routine does.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "shell/runtime/IMainThreadExecutor.h"
#include "shell/runtime/MainThreadTask.h"

namespace engine {
class World;
}

namespace shell {

class MainThreadQueue final : public IMainThreadExecutor {
public:
    // The one queue of the process; safe from any thread at any time.
    static MainThreadQueue& Instance();

    // Any thread. The action runs in its own one-step routine on the draining dispatcher's object.
    void ExecuteInMainThread(std::function<void()> action) override;
    // Any thread. As ExecuteInMainThread; the routine starts on `host` when it is still there and
    // active at the drain, else on the draining dispatcher's object.
    void Enqueue(std::function<void()> action, engine::Handle<engine::Component> host);
    // Any thread. Queues the start of `routine`, hosted as above.
    void Enqueue(engine::Routine routine, engine::Handle<engine::Component> host);
    // Any thread. The task completes with true after the action returned, or with its error.
    MainThreadTask EnqueueAsync(std::function<void()> action, engine::Handle<engine::Component> host);

    // Main thread, once per frame: starts every waiting entry, in order, on its host or on
    // `drainer`. A drain started from inside a drain does nothing.
    void Drain(engine::Component& drainer);

    // Entries waiting for a drain (tests and benchmarks). On the main thread it also counts those
    // held back by the last drain and those of a drain in progress.
    std::size_t QueuedCount();
    // True on the thread that drained last (the main thread, once a frame has run).
    bool IsMainThread() const;
    // Shards made so far: at most the number of threads that were enqueueing at one time, plus
    // one for threads that enqueue while they end (tests).
    std::size_t ShardCount();

    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

private:
    MainThreadQueue();
    ~MainThreadQueue() override = default;

    struct Entry {
        std::uint64_t ticket = 0;
        std::function<void()> action;              // wrapped in a one-step routine at the drain...
        engine::Routine routine;                   // ...unless a routine is given as it is
        engine::Handle<engine::Component> host;    // null: the drainer
    };
    struct alignas(64) Shard {
        std::mutex mutex;
        std::vector<Entry> entries;          // guarded by mutex, in ticket order
        std::atomic<bool> pending{false};    // entries is not empty; read without the lock
        std::vector<Entry> taken;            // the drain's side of the swap; main thread only
    };
    struct ShardLease;
    // One-step routines started by the drains of one frame on one world, still waiting.
    struct OneStepRoutines {
        engine::Handle<engine::Component> drainer;  // its world's scheduler holds them
        std::int64_t frame = -1;                    // the frame they started in
        std::vector<engine::RoutineHandle> handles;
    };
    // The drain in progress: where it starts one-step routines and which old ones it ends.
    struct DrainContext {
        engine::Component& drainer;
        engine::World& world;
        std::size_t nextToEnd = 0;  // into _toEnd
    };

    Shard& LocalShard();
    void Release(Shard& shard);
    void Push(std::function<void()> action, engine::Routine routine, engine::Handle<engine::Component> host);
    void Collect();
    void RunInOrder(DrainContext& drain);
    void HoldBack(std::size_t from);
    void BeginOneStepSweep(DrainContext& drain);
    void EndOneStep(DrainContext& drain);
    void Start(Entry& entry, DrainContext& drain);
    static engine::Routine RunOnce(const std::function<void()>& action);
    static engine::Routine RunAndComplete(std::function<void()> action, MainThreadTask::Completer completer);

    alignas(64) std::atomic<std::uint64_t> _nextTicket{0};

    alignas(64) std::mutex _shardsMutex;
    std::vector<std::unique_ptr<Shard>> _shards;  // guarded by _shardsMutex; never shrinks
    std::vector<Shard*> _unowned;                 // guarded by _shardsMutex
    Shard* _ending = nullptr;  // shared by threads that enqueue while their own shard is gone
    std::atomic<std::size_t> _shardCount{0};

    // Main thread only.
    std::vector<Shard*> _drainShards;   // the shards as of the last look
    std::uint64_t _nextToRun = 0;       // ticket of the next entry to start
    std::vector<Entry> _heldBack;       // taken, but behind a ticket not yet appended
    std::vector<Entry> _heldBackNext;
    std::vector<Entry*> _order;         // the drain's entries by ticket - _nextToRun
    std::size_t _inHand = 0;            // entries of _order not yet started
    std::deque<Entry> _late;            // enqueued by the main thread during the drain
    OneStepRoutines _started;           // by the drains of the last frame that drained
    std::vector<engine::RoutineHandle> _toEnd;  // of an earlier frame, ended by this drain
    std::atomic<std::thread::id> _drainThread{};
};

}  // namespace shell
