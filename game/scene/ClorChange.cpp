#include "game/scene/ClorChange.h"

#include "engine/core/LogText.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace game {

namespace {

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

void ResetSlider(engine::Slider* slider) {
    if (!slider) return;
    slider->SetMinValue(0);
    slider->SetMaxValue(2);
    slider->SetValue(1);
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
    doll = FindTagged(GetSceneObject()->GetWorld(), "Player");
    if (!doll) {
        engine::Log::Error("ClorChange: no object tagged Player");
    } else {
        const auto& children = doll->GetTransform().Children();
        if (children.empty()) {
            engine::Log::Error("ClorChange: " + engine::LogText::Quote(doll->Name()) + " has no children to tint");
        } else {
            hue = children.back()->GetSceneObject();
            m_Renderer = hue->GetComponent<engine::SpriteRenderer>();
        }
    }
    ResetSlider(m_SliderHue.Get());
    ResetSlider(m_SliderSaturation.Get());
    ResetSlider(m_SliderValue.Get());
}

void ClorChange::BtnOk() {
    if (auto* panel = panel_sliders.Get()) panel->SetActive(false);
}

void ClorChange::Update() {
    if (auto* s = m_SliderHue.Get()) m_Hue = s->Value();
    if (auto* s = m_SliderSaturation.Get()) m_Saturation = s->Value();
    if (auto* s = m_SliderValue.Get()) m_Value = s->Value();
    if (m_Renderer) SetColor(engine::Color(m_Hue, m_Saturation, m_Value, 1));
}

void ClorChange::SetColor(engine::Color color) {
    if (auto* renderer = m_Renderer.Get()) renderer->color = color;
}

}  // namespace game
