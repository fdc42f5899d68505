/*
 * Gives a banner position's text form through the shared EnumText helper.
 */
#include "ads/contracts/BannerPos.h"

#include "ads/contracts/internal/EnumText.h"

namespace ads {

std::string ToString(BannerPos value) {
    return internal::EnumText(value);
}

}  // namespace ads
