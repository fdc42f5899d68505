#pragma once
// The loading screen: loads "GameDressUp" in the background and lets it replace this scene only
// once the bar has run its full time, however fast the load was.
#include <memory>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/UiImage.h"

namespace game {

class Loading : public engine::Component {
    ENGINE_CLASS(Loading, engine::Component)
public:
    static constexpr float timeLoad = 5;  // game seconds the bar takes from 0 to 1
    // Set on the frame the bar fills; stays set for the rest of the run.
    static inline bool loadReady = false;

    engine::Handle<engine::UiImage> fill;  // progress bar; its fill amount is the progress
    std::shared_ptr<engine::SceneLoadOperation>
        operation;  // the pending load, held back until the bar is full

    void Start() override;
    void Update() override;

private:
    static void Reflect(engine::ClassBuilder<Loading>& b);
    float _progress = 0;  // used only when `fill` is missing
};

}  // namespace game
