/*
 * Switches the scene between its normal look and a frozen, blurred one. Bluring picks the
 * direction from the blur flag. Both directions first call ShowBackground to swap the pictures and
 * the sorting order, then set the flag, then go through the world's animators and particle systems
 * to stop or restart them. The background is reached through backg::BG, which is filled when a
 * backg component starts.
 */
#include "game/scene/BtnBlur.h"

#include "engine/animation/Animator.h"
#include "engine/core/LogText.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/scene/AudioS.h"
#include "game/scene/backg.h"

namespace game {

namespace {
// A fresh process has none of the scene's objects yet and the start values.
const bool BTN_BLUR_REGISTERED = engine::ProcessContext::RegisterLayerState("game::BtnBlur", [] {
    BtnBlur::Instance = {};
});
}  // namespace

void BtnBlur::Reflect(engine::ClassBuilder<BtnBlur>& b) {
    b.Field("blur", &BtnBlur::blur, engine::NonSerialized | engine::HideInInspector)
        .Operation("Bluring", &BtnBlur::Bluring)
        .Operation("BlurElements", &BtnBlur::BlurElements)
        .Operation("UnblurElements", &BtnBlur::UnblurElements);
}

void BtnBlur::Awake() {
    Instance = this;
}

void BtnBlur::Bluring() {
    if (blur)
        UnblurElements();
    else
        BlurElements();
}

void BtnBlur::ShowBackground(bool blurred) {
    // Returning here skips only the picture and the sorting order; the callers still change the
    // flag, the animators and the particles.
    engine::SceneObject* bg = backg::BG.Get();
    if (!bg) {
        engine::Log::Error("BtnBlur: no background object (backg) in the scene");
        return;
    }
    if (auto* audio = bg->GetComponent<AudioS>()) {
        if (audio->backs.size() >= 2) {
            // The two pictures get opposite states, so with both present exactly one is enabled.
            // An empty entry is skipped without a message.
            if (auto* sharp = audio->backs[0].Get()) sharp->SetEnabled(!blurred);
            if (auto* soft = audio->backs[1].Get()) soft->SetEnabled(blurred);
        } else {
            engine::Log::Error("BtnBlur: AudioS on " + engine::LogText::Quote(bg->Name()) + " needs two backs");
        }
    } else {
        engine::Log::Error("BtnBlur: no AudioS on " + engine::LogText::Quote(bg->Name()));
    }
    // This runs even when the pictures could not be swapped, so the sorting order still follows
    // the requested look.
    if (auto* renderer = bg->GetComponent<engine::SpriteRenderer>())
        renderer->sortingOrder = blurred ? -15 : -20;
}

void BtnBlur::BlurElements() {
    if (engine::SceneObject* bg = backg::BG.Get()) {
        engine::SceneObject* parent = bg->Parent();
        // A background at the root of the scene has no parent, so nothing is printed before the
        // slash.
        engine::Log::Info("N = " + (parent ? engine::LogText::Quote(parent->Name()) : std::string()) + " / " + engine::LogText::Quote(bg->Name()));
    }
    ShowBackground(true);
    blur = true;
    engine::World& world = GetSceneObject()->GetWorld();
    for (auto* animator : world.FindObjectsOfType<engine::Animator>(true)) {
        const std::string& owner = animator->GetSceneObject()->Name();
        // The names are compared exactly, so renaming either object in the scene makes its
        // animator stop with the rest.
        if (owner != "BtnPortert" && owner != "Camera") animator->SetEnabled(false);
    }
    for (auto* particles : world.FindObjectsOfType<engine::ParticleSystem>(true)) particles->Pause();
}

void BtnBlur::UnblurElements() {
    ShowBackground(false);
    blur = false;
    engine::World& world = GetSceneObject()->GetWorld();
    for (auto* animator : world.FindObjectsOfType<engine::Animator>(true)) animator->SetEnabled(true);
    for (auto* particles : world.FindObjectsOfType<engine::ParticleSystem>(true)) particles->Play();
}

}  // namespace game
