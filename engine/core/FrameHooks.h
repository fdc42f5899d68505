#pragma once
// Process-wide callbacks run at the start of every world frame, after the clocks have advanced and
// before any component's Start or Update: for layers that live outside the scene (simulated
// services, screen overlays that take the input while they are up). Main thread only; lives for
// the process.
#include <functional>

namespace engine {

class World;

class FrameHooks {
public:
    using Hook = std::function<void(World&)>;

    // Returns an id for Remove; an empty hook is not added (id 0).
    static int Add(Hook hook);
    static void Remove(int id);
    // Called by World::Step, with the rule of every engine Event: a hook added by a hook runs from
    // the next frame, one removed by an earlier hook in the same frame is skipped.
    static void RunFrameStart(World& world);
};

}  // namespace engine
