/*
 * Converts the strip's reflected height to pixels; 100 units at 2 pixels per unit give (0, 200),
 * the width being left at zero.
 */
#include "ads/house/CrossPromoAdsBannerSize.h"

namespace ads {

void CrossPromoAdsBannerSize::Reflect(engine::ClassBuilder<CrossPromoAdsBannerSize>& b) {
    b.Field("_bannerHeight", &CrossPromoAdsBannerSize::_bannerHeight, engine::Private);
}

engine::Vector2 CrossPromoAdsBannerSize::GetBannerSize() {
    if (!_canvasInfo.IsInited()) _canvasInfo.Init(*this);
    return {0, _bannerHeight * _canvasInfo.canvas2pixels()};
}

}  // namespace ads
