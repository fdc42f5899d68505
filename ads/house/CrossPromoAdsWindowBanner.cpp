#include "ads/house/CrossPromoAdsWindowBanner.h"
