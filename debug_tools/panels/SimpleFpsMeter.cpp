/*
 * Measures the frame rate in Update and draws the stored number through an immediate-mode GUI
 * callback that is registered only between OnEnable and OnDisable. The two paths share just _fps,
 * so drawing shows the last measured value.
 */
#include "debug_tools/panels/SimpleFpsMeter.h"

#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace debug_tools {

void SimpleFpsMeter::Reflect(engine::ClassBuilder<SimpleFpsMeter>& b) {
    b.Field("_fps", &SimpleFpsMeter::_fps, engine::Private | engine::NonSerialized);
}

void SimpleFpsMeter::OnEnable() {
    _guiCallback = engine::ImmediateGui::AddGuiCallback([this] { OnGui(); });
}

void SimpleFpsMeter::OnDisable() {
    engine::ImmediateGui::RemoveGuiCallback(_guiCallback);
    // Back to the field's initial value, so the id of a removed callback is not kept.
    _guiCallback = 0;
}

void SimpleFpsMeter::Update() {
    // Real frame time, so the meter keeps reading while the game clock is paused; a frame of no
    // measurable length keeps the last value instead of dividing by zero.
    const double frame = engine::Time::UnscaledDeltaTime();
    if (frame <= 0) return;
    const double fps = 1.0 / frame;
    // The limit is tested before the cast because converting an out-of-range double to an integer
    // is undefined. The fraction is cut off: a frame of 0.016 s gives 62.5 and shows 62.
    _fps = fps >= std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                            : static_cast<std::int32_t>(fps);
}

engine::Rect SimpleFpsMeter::LabelRect(int screenWidth) {
    // Integer division first: a width of 1084 gives 135, not 135.5.
    const auto side = static_cast<float>(screenWidth / 8);
    return {0, 0, side, side};
}

engine::GuiStyle SimpleFpsMeter::LabelStyle(int screenWidth) {
    engine::GuiStyle style = engine::ImmediateGui::BoxStyle();
    style.alignment = engine::TextAnchor::MiddleLeft;
    style.margin = 0;
    style.paddingLeft = style.paddingRight = style.paddingTop = style.paddingBottom = 0;
    style.bold = true;
    style.fontSize = static_cast<float>(screenWidth / 18);
    return style;
}

void SimpleFpsMeter::OnGui() const {
    const int width = engine::Platform::ScreenWidth();
    engine::ImmediateGui::Label(LabelRect(width), std::to_string(_fps), LabelStyle(width));
}

}  // namespace debug_tools
