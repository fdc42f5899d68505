#include "game/scene/DynamicUnloader.h"

#include "engine/core/ProcessContext.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"

namespace game {

namespace {
// A fresh process has none of the scene's objects yet and the start values.
const bool DYNAMIC_UNLOADER_REGISTERED = engine::ProcessContext::RegisterLayerState("game::DynamicUnloader", [] {
    DynamicUnloader::needUnload = false;
    DynamicUnloader::_inst = {};
});
}  // namespace

void DynamicUnloader::Reflect(engine::ClassBuilder<DynamicUnloader>& b) {
    b.Field("lastCheck", &DynamicUnloader::lastCheck, engine::NonSerialized | engine::HideInInspector);
}

std::function<void()> DynamicUnloader::unloadUnusedAssets = [] { engine::Sprite::UnloadUnused(); };

void DynamicUnloader::Start() {
    if (_inst) return;
    _inst = this;
    GetSceneObject()->GetWorld().DontDestroyOnLoad(GetSceneObject());
}

void DynamicUnloader::Update() {
    // Later copies (from scenes loaded after the first) leave the work to the survivor, so the
    // half-second limit holds across all of them.
    if (_inst.Get() != this) return;
    double now = engine::Time::GameTime();
    if (now - lastCheck > checkDelay && needUnload) {
        if (unloadUnusedAssets) unloadUnusedAssets();
        needUnload = false;
        lastCheck = static_cast<float>(now);
    }
}

}  // namespace game
