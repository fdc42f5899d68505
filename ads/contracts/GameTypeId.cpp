/*
 * Gives a game kind's text form through the shared EnumText helper.
 */
#include "ads/contracts/GameTypeId.h"

#include "ads/contracts/internal/EnumText.h"

namespace ads {

std::string ToString(GameTypeId value) {
    return internal::EnumText(value);
}

}  // namespace ads
