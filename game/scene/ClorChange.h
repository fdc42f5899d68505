#pragma once
// The doll tint sliders: three multipliers (red, green, blue, each 0..2) applied every frame to
// the colour of the worn item of the dress-up screen's selected group (without a dress-up
// screen, the last child of the object tagged "Player"). Opening starts the sliders at that
// item's present tint.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Slider.h"

namespace game {

class ClorChange : public engine::Component {
    ENGINE_CLASS(ClorChange, engine::Component)
public:
    // The last one to wake; null once it is gone.
    static inline engine::Handle<ClorChange> Instance;

    engine::Handle<engine::Slider> m_SliderHue;         // red multiplier
    engine::Handle<engine::Slider> m_SliderSaturation;  // green multiplier
    engine::Handle<engine::Slider> m_SliderValue;       // blue multiplier
    engine::Handle<engine::SceneObject> panel_sliders;
    engine::Handle<engine::SceneObject> hue;  // the tinted object, null when there is none

    // Run-time.
    float m_Hue = 1;
    float m_Saturation = 1;
    float m_Value = 1;
    engine::Handle<engine::SpriteRenderer> m_Renderer;
    engine::Handle<engine::SceneObject> doll;  // the object tagged "Player"

    void Awake() override;
    void Update() override;

    void BtnChangeColor();
    void BtnOk();
    // Channels above 1 are kept as given (a multiplier of 2 doubles the channel).
    void SetColor(engine::Color color);

private:
    static void Reflect(engine::ClassBuilder<ClorChange>& b);
};

}  // namespace game
