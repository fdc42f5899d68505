#pragma once
// Drives the scale factor of the Canvas on its object from the screen size.
//
//   ConstantPixelSize    scale = scaleFactor
//   ScaleWithScreenSize  with w = screen width / reference width, h = screen height / reference
//                        height: MatchWidthOrHeight  scale = 2^lerp(log2 w, log2 h, matchWidthOrHeight)
//                                Expand              scale = min(w, h)  (the whole reference fits)
//                                Shrink              scale = max(w, h)  (the reference fills the screen)
#include <array>
#include <string_view>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::array<std::string_view, 2> names{"ConstantPixelSize", "ScaleWithScreenSize"};
};
template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr std::array<std::string_view, 3> names{"MatchWidthOrHeight", "Expand", "Shrink"};
};

class CanvasScaler : public Component {
    ENGINE_CLASS(CanvasScaler, Component)
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                  // ConstantPixelSize: screen pixels per canvas unit
    Vector2 referenceResolution{800, 600};  // ScaleWithScreenSize: the designed screen, pixels
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height; clamped to 0..1

    // The scale for a screen of `screenPixels`; NaN or a non-positive value for bad settings
    // (the Canvas reports those and uses 1).
    float ScaleFactorFor(Vector2 screenPixels) const;

private:
    static void Reflect(ClassBuilder<CanvasScaler>& b);
};

}  // namespace engine
