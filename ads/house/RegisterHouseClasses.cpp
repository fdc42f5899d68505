/*
 * Adds the eight house-ad component classes included here to the engine's class registry, with one
 * Add call per class. Order carries no data from one call to the next, and a further component
 * needs both its include and its own Add line to be registered by this function.
 */
#include "ads/house/RegisterHouseClasses.h"

#include "ads/house/CrossPromoAdsBannerCorrectToSaveArea.h"
#include "ads/house/CrossPromoAdsBannerSize.h"
#include "ads/house/CrossPromoAdsView.h"
#include "ads/house/CrossPromoAdsWindow.h"
#include "ads/house/CrossPromoAdsWindowBanner.h"
#include "ads/house/CrossPromoAdsWindowFullScreen.h"
#include "ads/house/EditorAdsWindow.h"
#include "ads/house/IndependentTranslationForInstall.h"
#include "engine/core/ClassRegistry.h"

namespace ads {

void RegisterHouseClasses() {
    engine::ClassRegistry::Add<CrossPromoAdsView>();
    engine::ClassRegistry::Add<CrossPromoAdsWindow>();
    engine::ClassRegistry::Add<CrossPromoAdsWindowBanner>();
    engine::ClassRegistry::Add<CrossPromoAdsWindowFullScreen>();
    engine::ClassRegistry::Add<CrossPromoAdsBannerSize>();
    engine::ClassRegistry::Add<CrossPromoAdsBannerCorrectToSaveArea>();
    engine::ClassRegistry::Add<IndependentTranslationForInstall>();
    engine::ClassRegistry::Add<EditorAdsWindow>();
}

}  // namespace ads
