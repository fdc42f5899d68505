// The members of RenderDevice built on its other draws, the same for the SDL and the canvas
// backends.
#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"

namespace engine {

// Only the back is checked, because each entry is already the intersection of the rects pushed so
// far; with nothing pushed there is no clipping.
bool RenderDevice::ClipIsEmpty() const {
    return !_clips.empty() && _clips.back().IsEmpty();
}

void RenderDevice::DrawTexture(const Texture& texture, const Rect& destination, Color tint) {
    DrawTexture(texture, Rect{}, destination, 0, {0.5f, 0.5f}, false, false, tint);
}

void RenderDevice::DrawSliced(const Texture& texture, const SliceBorders& borders, const Rect& destination,
                              Color tint) {
    DrawSliced(texture, Rect{}, borders, destination, tint);
}

void RenderDevice::DrawRectOutline(const Rect& rect, Color color, float thickness) {
    if (!internal::IsDrawable(rect) || !std::isfinite(thickness) || thickness <= 0) return;
    // Capped at half the shorter side so opposite strips never overlap: a 10 × 4 rect with
    // thickness 3 gets t = 2.
    float t = std::min(thickness, std::min(rect.width, rect.height) / 2);
    DrawFilledRect({rect.x, rect.y, rect.width, t}, color);
    DrawFilledRect({rect.x, rect.YMax() - t, rect.width, t}, color);
    // The sides run between the top and bottom strips, so a translucent colour does not blend
    // twice at the corners.
    DrawFilledRect({rect.x, rect.y + t, t, rect.height - 2 * t}, color);
    DrawFilledRect({rect.XMax() - t, rect.y + t, t, rect.height - 2 * t}, color);
}

}  // namespace engine
