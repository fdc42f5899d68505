#pragma once
// Runs the started routines of one world: their first step at start, then one resume per frame
// once their wait is over. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now. Returns a null handle when the routine ended in that step.
    RoutineHandle Start(Component* owner, Routine routine, const TimeState& time);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over (not those that suspended in this frame).
    void Tick(const TimeState& time);
    std::size_t Count() const { return _live; }
    // Hints for a caller about to stop or start many routines in a row: load a routine's slot,
    // or (once its slot is loaded) the frame of its outermost coroutine. Nothing else changes.
    void PrefetchSlot(RoutineHandle handle) const;
    void PrefetchFrame(RoutineHandle handle) const;
    void Clear();

private:
    struct Entry {
        Routine root;
        RoutineState state;
        Component* owner = nullptr;
        std::uint32_t generation = 0;
        bool live = false;
        bool running = false;
        bool stopped = false;
    };
    // A routine never resumes in the frame it suspended in, so Tick skips a chunk whose live
    // routines all started in the frame now current, before the resumes (a batch of routines just
    // started, say). Start and Free keep the counts. `inFrame` may count too few (the chunk is
    // walked for nothing), never too many: a routine counted stays in `frame` until it resumes, in
    // a later frame, and the next start in that later frame counts afresh.
    struct ChunkCount {
        std::int64_t frame = -1;     // the latest frame a routine of the chunk started and first suspended in
        std::uint32_t live = 0;
        std::uint32_t inFrame = 0;   // live routines counted as suspended in `frame`
    };
    // Slots live in chunks that never move or shrink: a routine's state is pointed at by its
    // frames, and the scan each frame reads the slots in order instead of chasing one allocation
    // per routine.
    static constexpr std::size_t CHUNK_BITS = 8;
    static constexpr std::size_t CHUNK = std::size_t{1} << CHUNK_BITS;
    Entry& At(std::size_t index) { return _chunks[index >> CHUNK_BITS][index & (CHUNK - 1)]; }
    const Entry& At(std::size_t index) const { return _chunks[index >> CHUNK_BITS][index & (CHUNK - 1)]; }
    void CountStarted(std::size_t index);
    bool Ready(const Entry& e, const TimeState& time) const;
    void Resume(std::size_t index);
    void Free(std::size_t index);

    std::vector<std::unique_ptr<Entry[]>> _chunks;
    std::vector<ChunkCount> _counts;  // one per chunk
    std::size_t _slots = 1;  // slots in use or freed; slot 0 is the null handle
    std::vector<std::uint32_t> _free;
    std::size_t _live = 0;
};

}  // namespace engine
