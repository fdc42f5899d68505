/*
 * Keeps the hooks in one process-wide event, created on first use so that hooks can be added even
 * during static initialisation.
 */
#include "engine/core/FrameHooks.h"

#include "engine/core/Event.h"

namespace engine {
namespace {

Event<World&>& Hooks() {
    static Event<World&> hooks;
    return hooks;
}

}  // namespace

int FrameHooks::Add(Hook hook) { return Hooks().AddListener(std::move(hook)); }

void FrameHooks::Remove(int id) { Hooks().RemoveListener(id); }

void FrameHooks::RunFrameStart(World& world) {
    if (Hooks().ListenerCount() == 0) return;
    Hooks().Invoke(world);
}

}  // namespace engine
