#pragma once
#include "ads/contracts/BannerPos.h"
#include "ads/contracts/GameTypeId.h"

namespace ads {

// Build constants of the ads service.
struct AdServiceConfig {
    // Where network banners are placed.
    static constexpr BannerPos BANNER_ORIENTATION = BannerPos::TOP_CENTER;
    // The kind of this game.
    static constexpr GameTypeId GameType = GameTypeId::DressUp;
};

}  // namespace ads
