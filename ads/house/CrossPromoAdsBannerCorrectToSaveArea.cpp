/*
 * Shifts a banner strip by the safe-area inset, converting screen pixels to canvas units with the
 * factor k. The canvas measure has to be initialised before k is read. The new position replaces
 * the old anchored one, x included.
 */
#include "ads/house/CrossPromoAdsBannerCorrectToSaveArea.h"

#include <stdexcept>

#include "ads/contracts/internal/EnumText.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"

namespace ads {

void CrossPromoAdsBannerCorrectToSaveArea::Reflect(engine::ClassBuilder<CrossPromoAdsBannerCorrectToSaveArea>& b) {
    b.Requires<engine::RectTransform>().Field("align", &CrossPromoAdsBannerCorrectToSaveArea::align);
}

void CrossPromoAdsBannerCorrectToSaveArea::Start() {
    _canvasInfo.Init(*this);
    _rt = &engine::RectTransform::Ensure(*GetSceneObject());
    const float k = _canvasInfo.pixels2canvas();
    const engine::Rect safe = engine::Platform::SafeArea();
    switch (align) {
        case Align::Bottom:
            // With a bottom inset of 60 pixels and k = 0.5 the strip sits at y = 30.
            _rt->SetAnchoredPosition({0, safe.YMin() * k});
            break;
        case Align::Top:
            // The top inset is what lies above the safe area: a 2400-pixel screen with YMax 2300
            // and k = 0.5 gives y = -50.
            _rt->SetAnchoredPosition({0, -(engine::Canvas::ScreenSize().y - safe.YMax()) * k});
            break;
        default:
            throw std::runtime_error("Can't process value of allign '" + internal::EnumText(align) + "'!");
    }
}

}  // namespace ads
