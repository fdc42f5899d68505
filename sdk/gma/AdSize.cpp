/*
 * Works out a banner's size in dp from the screen's density and the simulated world's banner
 * format.
 */
#include "sdk/gma/AdSize.h"

#include <cmath>

#include "engine/platform/Platform.h"
#include "sdk/world/AdWorld.h"

namespace sdk::gma {

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    float density = engine::Platform::Dpi() / 160.0f;
    // Keeps the division below valid: without a usable dpi, one pixel counts as one dp.
    if (density <= 0) density = 1;
    // 1080 pixels at 420 dpi is density 2.625, so 411.43 dp, rounded down to 411 to stay within
    // the screen.
    int screenDp = static_cast<int>(std::floor(static_cast<float>(engine::Platform::ScreenWidth()) / density));
    int w = width == FullWidth || width <= 0 ? screenDp : width;
    int h = w >= 600 ? 90
                     : world::AdWorld::Instance().Format(world::AdNetwork::AdMob, world::AdFormat::Banner).bannerHeightDp;
    return AdSize(w, h);
}

}  // namespace sdk::gma
