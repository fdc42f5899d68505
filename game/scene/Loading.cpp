/*
 * Fills a progress bar over a fixed time and holds the next scene back until it is full. Start
 * begins the load with activation switched off; Update advances the bar and then allows
 * activation. The bar shows time passed, not how much has been loaded.
 */
#include "game/scene/Loading.h"

#include <algorithm>

#include "engine/core/LogText.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace game {

namespace {
// A fresh process has none of the scene's objects yet and the start values.
const bool LOADING_REGISTERED = engine::ProcessContext::RegisterLayerState("game::Loading", [] {
    Loading::loadReady = false;
});
}  // namespace

void Loading::Reflect(engine::ClassBuilder<Loading>& b) {
    b.Field("fill", &Loading::fill);
}

void Loading::Start() {
    if (!fill) engine::Log::Error("Loading: fill is not set on object " + engine::LogText::Quote(GetSceneObject()->Name()));
    operation = engine::SceneFile::LoadSceneAsync(GetSceneObject()->GetWorld(), "GameDressUp");
    operation->allowSceneActivation = false;
}

void Loading::Update() {
    // The image's own fill amount is the running total, so a bar that starts at 0.4 needs only 3
    // of the 5 seconds.
    float current = fill ? fill->FillAmount() : _progress;
    current = std::min(1.f, current + static_cast<float>(engine::Time::DeltaTime()) / timeLoad);
    _progress = current;
    if (fill) fill->SetFillAmount(current);
    if (current >= 1) {
        loadReady = true;
        if (operation) operation->allowSceneActivation = true;
    }
}

}  // namespace game
