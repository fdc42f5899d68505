#pragma once

namespace ads {

// Makes the ads service's component known to scene and template files (AdsService).
void RegisterAdsServiceClasses();

}  // namespace ads
