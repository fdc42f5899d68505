/*
 * Computes a scale factor from the settings and the given screen size, keeping no state, so a
 * changed setting counts from the next call.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void CanvasScaler::Reflect(ClassBuilder<CanvasScaler>& b) {
    b.Field("uiScaleMode", &CanvasScaler::uiScaleMode, CanBeZero)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode, CanBeZero)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, CanBeZero);
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Written as a negated test so that NaN sizes, which fail every comparison, are rejected too.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0)) return nan;
    float w = screen.x / referenceResolution.x;
    float h = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.f, 1.f) : 0.f;
            float logW = std::log2(w), logH = std::log2(h);
            // Blending logarithms makes opposite ratios cancel out: a 1600x300 screen against
            // 800x600 gives w = 2 and h = 0.5, and a match of 0.5 gives 1, where a plain average
            // would give 1.25.
            return std::exp2(logW + (logH - logW) * match);
        }
        case ScreenMatchMode::Expand:
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            return std::max(w, h);
    }
    return nan;
}

}  // namespace engine
