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
    // Called by World::Step. Hooks added or removed by a hook take effect from the next frame.
    static void RunFrameStart(World& world);
};

}  // namespace engine
