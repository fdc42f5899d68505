/*
 * Turns a page's canvas size, pixel ratio and touch flag into a device profile, replacing unusable
 * sizes and ratios with 1.
 */
#include "engine/platform/PageScreen.h"

#include <algorithm>
#include <cmath>

namespace engine {

DeviceProfile PageDeviceProfile(const PageScreen& screen) {
    DeviceProfile p;
    p.name = "web";
    p.model = "Web browser";
    p.screenWidth = std::max(1, screen.width);
    p.screenHeight = std::max(1, screen.height);
    // NaN, infinity, zero and negatives become 1, giving 96 dpi; a ratio of 2 gives 192.
    float ratio = std::isfinite(screen.pixelRatio) && screen.pixelRatio > 0 ? screen.pixelRatio : 1.0f;
    p.dpi = 96 * ratio;
    p.androidApiLevel = 0;
    p.storagePermission = PermissionState::Granted;
    p.orientation = p.screenWidth > p.screenHeight ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    p.mobile = screen.touch;
    return p;
}

}  // namespace engine
