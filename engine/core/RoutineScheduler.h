#pragma once
// Runs the started routines of one world: their first step at start, then one resume per frame
// once their wait is over. Main thread only.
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
    void Clear();

private:
    struct Entry {
        Routine root;
        RoutineState state;
        Component* owner = nullptr;
        std::uint32_t generation = 1;
        bool running = false;
        bool stopped = false;
    };
    bool Ready(const Entry& e, const TimeState& time) const;
    void Resume(std::size_t index);
    void Free(std::size_t index);

    std::vector<std::unique_ptr<Entry>> _entries{1};  // slot 0 is the null handle
    std::vector<std::uint32_t> _generations{0};
    std::vector<std::uint32_t> _free;
    static constexpr std::size_t MAX_SPARE = 1 << 14;
    std::vector<std::unique_ptr<Entry>> _spare;  // freed entries, reset, for reuse
    std::size_t _live = 0;
};

}  // namespace engine
