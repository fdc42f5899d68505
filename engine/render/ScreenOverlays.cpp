/*
 * Holds the registered drawers in one process-wide map and runs them for a device in ascending id
 * order, which is the order of adding.
 */
#include "engine/render/ScreenOverlays.h"

#include <map>
#include <vector>

namespace engine {
namespace {

std::map<int, ScreenOverlays::Drawer>& Drawers() {
    static std::map<int, ScreenOverlays::Drawer> drawers;
    return drawers;
}
int g_nextId = 1;

}  // namespace

int ScreenOverlays::Add(Drawer drawer) {
    if (!drawer) return 0;
    int id = g_nextId++;
    Drawers().emplace(id, std::move(drawer));
    return id;
}

void ScreenOverlays::Remove(int id) { Drawers().erase(id); }

void ScreenOverlays::DrawAll(RenderDevice& device) {
    if (Drawers().empty()) return;
    // Copied first, so a drawer may add or remove drawers while it runs.
    std::vector<Drawer> drawers;
    for (auto& [id, drawer] : Drawers()) drawers.push_back(drawer);
    for (Drawer& drawer : drawers) drawer(device);
}

}  // namespace engine
