/*
 * Keeps the drawers as listeners of one shared event, which is invoked with the device to draw on.
 */
#include "engine/render/ScreenOverlays.h"

#include "engine/core/Event.h"

namespace engine {
namespace {

// Built on first use, so Add also works during static initialisation.
Event<RenderDevice&>& Drawers() {
    static Event<RenderDevice&> drawers;
    return drawers;
}

}  // namespace

int ScreenOverlays::Add(Drawer drawer) { return Drawers().AddListener(std::move(drawer)); }

void ScreenOverlays::Remove(int id) { Drawers().RemoveListener(id); }

void ScreenOverlays::DrawAll(RenderDevice& device) {
    if (Drawers().ListenerCount() == 0) return;
    Drawers().Invoke(device);
}

}  // namespace engine
