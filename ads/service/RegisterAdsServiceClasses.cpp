/*
 * Adds the AdsService component to the engine's class registry, under its own type.
 */
#include "ads/service/RegisterAdsServiceClasses.h"

#include "ads/service/AdsService.h"
#include "engine/core/ClassRegistry.h"

namespace ads {

void RegisterAdsServiceClasses() { engine::ClassRegistry::Add<AdsService>(); }

}  // namespace ads
