/*
 * Gives an ad format's text form through the shared EnumText helper.
 */
#include "ads/contracts/AdsType.h"

#include "ads/contracts/internal/EnumText.h"

namespace ads {

std::string ToString(AdsType value) {
    return internal::EnumText(value);
}

}  // namespace ads
