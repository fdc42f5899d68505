#pragma once
// The device the desktop build pretends to be, so that screen fitting and device-dependent
// behaviour can be seen and tested without a phone.
#include <string>

#include "engine/platform/PlatformTypes.h"

namespace engine {

struct DeviceProfile {
    std::string name = "phone";             // registry key
    std::string model = "Simulated Phone";  // reported device model; empty: the real machine's
    int screenWidth = 1080;                 // pixels, as the screen is held in `orientation`
    int screenHeight = 1920;                // pixels
    float dpi = 400;                        // dots per inch
    int insetTop = 0;                       // pixels hidden by a notch or status bar
    int insetBottom = 0;                    // pixels hidden by a gesture bar
    int insetLeft = 0;                      // pixels
    int insetRight = 0;                     // pixels
    int androidApiLevel = 30;               // Android SDK level; 0 on a device that is not Android
    PermissionState storagePermission = PermissionState::Granted;  // answer for the storage permissions
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool mobile = true;  // a handheld device (phone or tablet)
};

}  // namespace engine
