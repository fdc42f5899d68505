#pragma once
// The frame rate of the last frame, drawn in the top-left corner over everything.
#include <cstdint>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/ui/ImmediateGui.h"

namespace debug_tools {

class SimpleFpsMeter : public engine::Component {
    ENGINE_CLASS(SimpleFpsMeter, engine::Component)
public:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    std::int32_t Fps() const { return _fps; }
    // Square at the top-left corner, sides the screen width / 8 (pixels, top-left origin).
    static engine::Rect LabelRect(int screenWidth);
    // A copy of the box style: middle-left, no margin or padding, bold, font size width / 18.
    static engine::GuiStyle LabelStyle(int screenWidth);

private:
    static void Reflect(engine::ClassBuilder<SimpleFpsMeter>& b);
    void OnGui() const;

    std::int32_t _fps = 0;
    int _guiCallback = 0;
};

}  // namespace debug_tools
