/*
 * Tints one sprite from three sliders. BtnChangeColor opens the panel, picks the object to tint,
 * keeps its renderer and sets the sliders to that renderer's colour. From then on Update copies
 * the slider values into m_Hue, m_Saturation and m_Value and writes them as red, green and blue.
 * BtnOk only hides the panel; the renderer stays selected until BtnChangeColor picks again.
 */
#include "game/scene/ClorChange.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LogText.h"
#include "engine/core/ProcessContext.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/screen/GameDressUp.h"

namespace game {

namespace {
// A fresh process has none of the scene's objects yet and the start values.
const bool CLOR_CHANGE_REGISTERED = engine::ProcessContext::RegisterLayerState("game::ClorChange", [] {
    ClorChange::Instance = {};
});
}  // namespace

namespace {

// Returns the first active object with the tag, root by root, or null. The callback does not end
// the visit of a tree, so the test of found keeps the first match from being overwritten; the
// break below then skips the remaining roots.
engine::SceneObject* FindTagged(engine::World& world, std::string_view tag) {
    engine::SceneObject* found = nullptr;
    for (engine::SceneObject* root : world.RootObjects()) {
        root->VisitTree([&](engine::SceneObject& o) {
            if (!found && o.ActiveInHierarchy() && o.CompareTag(tag)) found = &o;
        });
        if (found) break;
    }
    return found;
}

// The slider starts at the target's present tint, so that reopening the panel keeps the colour.
void ResetSlider(engine::Slider* slider, float value) {
    if (!slider) return;
    slider->SetMinValue(0);
    slider->SetMaxValue(2);
    // A channel that is not finite falls back to 1, because std::clamp would pass a NaN through.
    // Otherwise 2.6 becomes 2 and -0.3 becomes 0.
    slider->SetValue(std::isfinite(value) ? std::clamp(value, 0.f, 2.f) : 1.f);
}

}  // namespace

void ClorChange::Reflect(engine::ClassBuilder<ClorChange>& b) {
    constexpr auto runTime = engine::NonSerialized | engine::HideInInspector;
    b.Field("m_SliderHue", &ClorChange::m_SliderHue)
        .Field("m_SliderSaturation", &ClorChange::m_SliderSaturation)
        .Field("m_SliderValue", &ClorChange::m_SliderValue)
        .Field("panel_sliders", &ClorChange::panel_sliders)
        .Field("hue", &ClorChange::hue)
        .Field("m_Hue", &ClorChange::m_Hue, runTime)
        .Field("m_Saturation", &ClorChange::m_Saturation, runTime)
        .Field("m_Value", &ClorChange::m_Value, runTime)
        .Field("m_Renderer", &ClorChange::m_Renderer, runTime)
        .Field("doll", &ClorChange::doll, runTime)
        .Operation("BtnChangeColor", &ClorChange::BtnChangeColor)
        .Operation("BtnOk", &ClorChange::BtnOk);
}

void ClorChange::Awake() {
    Instance = this;
}

void ClorChange::BtnChangeColor() {
    if (auto* panel = panel_sliders.Get()) panel->SetActive(true);
    engine::World& world = GetSceneObject()->GetWorld();
    doll = FindTagged(world, "Player");
    // Both are cleared before the search, so that a branch below that finds nothing does not leave
    // the previous item being tinted.
    hue = nullptr;
    m_Renderer = nullptr;
    // A dress-up screen with a doll takes precedence over the tag: its doll replaces the tagged
    // object found above. The last-child rule applies only when there is no such screen or it has
    // no doll.
    if (const GameDressUp* screen = world.FindObjectOfType<GameDressUp>(); screen && screen->doll) {
        // The child tints what the item list shows: the worn item of the selected group, not
        // whichever item happens to be the doll's last child.
        doll = screen->doll->GetSceneObject();
        if (EquippableItem* worn = screen->WornCopyInSelectedGroup())
            hue = worn->GetSceneObject();
        else
            engine::Log::Info("ClorChange: the selected group has nothing on");
    } else if (!doll) {
        engine::Log::Error("ClorChange: no object tagged Player");
    } else {
        const auto& children = doll->GetTransform().Children();
        if (children.empty())
            engine::Log::Error("ClorChange: " + engine::LogText::Quote(doll->Name()) + " has no children to tint");
        else
            hue = children.back()->GetSceneObject();
    }
    if (engine::SceneObject* target = hue.Get()) m_Renderer = target->GetComponent<engine::SpriteRenderer>();
    // Without a renderer the sliders start at white, and Update writes no colour.
    const engine::Color now = m_Renderer ? m_Renderer->color : engine::Color::White();
    ResetSlider(m_SliderHue.Get(), now.r);
    ResetSlider(m_SliderSaturation.Get(), now.g);
    ResetSlider(m_SliderValue.Get(), now.b);
}

void ClorChange::BtnOk() {
    if (auto* panel = panel_sliders.Get()) panel->SetActive(false);
}

void ClorChange::Update() {
    // A channel whose slider is missing keeps the value of its field, which starts at 1.
    if (auto* s = m_SliderHue.Get()) m_Hue = s->Value();
    if (auto* s = m_SliderSaturation.Get()) m_Saturation = s->Value();
    if (auto* s = m_SliderValue.Get()) m_Value = s->Value();
    // Alpha is fixed at 1: sliders at 0.5, 1 and 2 give the colour (0.5, 1, 2, 1).
    if (m_Renderer) SetColor(engine::Color(m_Hue, m_Saturation, m_Value, 1));
}

void ClorChange::SetColor(engine::Color color) {
    if (auto* renderer = m_Renderer.Get()) renderer->color = color;
}

}  // namespace game
