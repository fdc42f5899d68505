/*
 * Turns a picture kind into text for CrossPromoAdsWindow's resource paths.
 */
#include "ads/house/CrossPromoGraphicsType.h"

#include "ads/contracts/internal/EnumText.h"

namespace ads {

std::string ToString(CrossPromoGraphicsType value) {
    return internal::EnumText(value);
}

}  // namespace ads
