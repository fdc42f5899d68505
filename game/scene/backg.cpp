#include "game/scene/backg.h"

#include "engine/core/ProcessContext.h"

namespace game {

namespace {
// A fresh process has none of the scene's objects yet and the start values.
const bool BACKG_REGISTERED = engine::ProcessContext::RegisterLayerState("game::backg", [] {
    backg::BG = {};
});
}  // namespace

void backg::Start() {
    BG = GetSceneObject();
}

}  // namespace game
