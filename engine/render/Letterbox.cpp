/*
 * Computes the centred rect that shows a frame in an output, and maps output points back through
 * that same rect into frame pixels.
 */
#include "engine/render/Letterbox.h"

#include <cmath>

namespace engine {
namespace {

bool Usable(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

Rect Letterbox::Fit(float frameW, float frameH, float outputW, float outputH) {
    if (!Usable(frameW) || !Usable(frameH) || !Usable(outputW) || !Usable(outputH))
        return {0, 0, Usable(outputW) ? outputW : 0, Usable(outputH) ? outputH : 0};
    // The smaller ratio keeps both sides inside: 400 by 200 in 1000 by 1000 scales by 2.5 to 1000
    // by 500, placed at 0, 250.
    const float scale = std::fmin(outputW / frameW, outputH / frameH);
    const float w = std::fmax(1.0f, std::round(frameW * scale));
    const float h = std::fmax(1.0f, std::round(frameH * scale));
    return {std::floor((outputW - w) / 2), std::floor((outputH - h) / 2), w, h};
}

Vector2 Letterbox::ToFrame(Vector2 outputPoint, float frameW, float frameH, float outputW, float outputH) {
    const Rect shown = Fit(frameW, frameH, outputW, outputH);
    if (!(shown.width > 0) || !(shown.height > 0) || !Usable(frameW) || !Usable(frameH)) return outputPoint;
    return {(outputPoint.x - shown.x) * frameW / shown.width, (outputPoint.y - shown.y) * frameH / shown.height};
}

}  // namespace engine
