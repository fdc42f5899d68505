#include "ads/house/BackFillImplementation.h"

#include "ads/house/CrossPromoLocalizator.h"
#include "engine/core/LogText.h"
#include "engine/log/Log.h"

namespace ads {

void BackFillImplementation::Init(const std::vector<AdsType>& adsTypes) {
    HouseAdImplementation::Init(adsTypes);
    CrossPromoLocalizator localizator;
    engine::Log::Info("CrossPromo lang - " + engine::LogText::Quote(localizator.CurrentLangCode().value_or("")));
}

}  // namespace ads
