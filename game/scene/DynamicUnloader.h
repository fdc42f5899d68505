#pragma once
// Frees sprites nobody holds any more, at most once per half second of game time, however many
// were let go. The first one survives scene changes and does the work for all scenes.
#include <functional>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class DynamicUnloader : public engine::Component {
    ENGINE_CLASS(DynamicUnloader, engine::Component)
public:
    static constexpr float checkDelay = 0.5f;  // game seconds between unloads
    static inline bool needUnload = false;
    static inline engine::Handle<DynamicUnloader> _inst;
    // What an unload does; tests put a counter here.
    static std::function<void()> unloadUnusedAssets;

    float lastCheck = 0;  // run-time: game time of the last unload

    // Asks for an unload of resources no longer referenced.
    static void ConfirmNeedUnload() { needUnload = true; }

    void Start() override;
    void Update() override;

private:
    static void Reflect(engine::ClassBuilder<DynamicUnloader>& b);
};

}  // namespace game
