/*
 * Gives an alignment's text form through the shared EnumText helper.
 */
#include "ads/contracts/Align.h"

#include "ads/contracts/internal/EnumText.h"

namespace ads {

std::string ToString(Align value) {
    return internal::EnumText(value);
}

}  // namespace ads
