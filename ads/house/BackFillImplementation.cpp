/*
 * Starts the house-ad adapter with the requested formats, leaving out the banner when it was built
 * without one.
 */
#include "ads/house/BackFillImplementation.h"

#include <vector>

#include "ads/house/CrossPromoLocalizator.h"
#include "engine/core/LogText.h"
#include "engine/log/Log.h"

namespace ads {

void BackFillImplementation::Init(const std::vector<AdsType>& adsTypes) {
    std::vector<AdsType> types = adsTypes;
    // Given Banner and Reward without a banner, the base class receives Reward only.
    if (!_banner) std::erase(types, AdsType::Banner);
    HouseAdImplementation::Init(types);
    CrossPromoLocalizator localizator;
    engine::Log::Info("CrossPromo lang - " + engine::LogText::Quote(localizator.CurrentLangCode().value_or("")));
}

}  // namespace ads
