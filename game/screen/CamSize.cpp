/*
 * Flips the close-up state on each BtnPortret call, taking the animator bool, the icon and the new
 * flag from the old value of portret. A missing camera, animator or icon skips only its own step.
 */
#include "game/screen/CamSize.h"

#include "engine/animation/Animator.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {
// A fresh process has none of the scene's objects yet and the start values.
const bool CAM_SIZE_REGISTERED = engine::ProcessContext::RegisterLayerState("game::CamSize", [] {
    CamSize::Instance = {};
});
}  // namespace

void CamSize::Reflect(engine::ClassBuilder<CamSize>& b) {
    b.Field("im", &CamSize::im)
        .Field("cam", &CamSize::cam)
        .Field("portret", &CamSize::portret)
        .Field("icon", &CamSize::icon)
        .Operation("BtnPortret", &CamSize::BtnPortret);
}

void CamSize::Awake() {
    Instance = this;
}

void CamSize::BtnPortret() {
    const bool old = portret;
    if (engine::SceneObject* camera = cam.Get())
        if (auto* animator = camera->GetComponent<engine::Animator>()) animator->SetBool("camSize", !old);
    // The icon matches the new state: switching on picks im[0], switching off im[1]. A list that
    // is too short leaves the icon as it is.
    const std::size_t shown = old ? 1 : 0;
    if (engine::UiImage* image = icon.Get(); image && shown < im.size()) image->sprite = im[shown];
    portret = !old;
}

}  // namespace game
