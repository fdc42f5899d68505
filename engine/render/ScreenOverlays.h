#pragma once
// Process-wide drawers of things that cover the whole game on the device screen (a simulated
// full-screen ad, a system dialog). The frame loop draws them after the world, so they are above
// everything. Main thread only; lives for the process.
#include <functional>

namespace engine {

class RenderDevice;

class ScreenOverlays {
public:
    using Drawer = std::function<void(RenderDevice&)>;

    // Returns an id for Remove; an empty drawer is not added (id 0).
    static int Add(Drawer drawer);
    static void Remove(int id);
    // Inside a frame of `device`, after the world has been drawn; in the order they were added, with
    // the rule of every engine Event for drawers added or removed while they draw.
    static void DrawAll(RenderDevice& device);
};

}  // namespace engine
