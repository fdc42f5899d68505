/*
 * Holds the hooks in a map keyed by rising ids, so they run in the order they were added.
 */
#include "engine/core/FrameHooks.h"

#include <map>
#include <vector>

namespace engine {
namespace {

std::map<int, FrameHooks::Hook>& Hooks() {
    static std::map<int, FrameHooks::Hook> hooks;
    return hooks;
}
int g_nextId = 1;

}  // namespace

int FrameHooks::Add(Hook hook) {
    if (!hook) return 0;
    int id = g_nextId++;
    Hooks().emplace(id, std::move(hook));
    return id;
}

void FrameHooks::Remove(int id) { Hooks().erase(id); }

void FrameHooks::RunFrameStart(World& world) {
    if (Hooks().empty()) return;
    std::vector<Hook> hooks;
    hooks.reserve(Hooks().size());
    // Hooks are copied first because one may add or remove others while running; a hook removed by
    // an earlier one still runs this frame.
    for (auto& [id, hook] : Hooks()) hooks.push_back(hook);
    for (Hook& hook : hooks) hook(world);
}

}  // namespace engine
