#pragma once
// A house-ad banner strip. Shown by the view when its object's name ends with "_Top".
#include "ads/house/CrossPromoAdsWindow.h"

namespace ads {

class CrossPromoAdsWindowBanner : public CrossPromoAdsWindow {
    ENGINE_CLASS(CrossPromoAdsWindowBanner, CrossPromoAdsWindow)
private:
    static void Reflect(engine::ClassBuilder<CrossPromoAdsWindowBanner>&) {}
};

}  // namespace ads
