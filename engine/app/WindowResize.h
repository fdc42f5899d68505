#pragma once
// Lets the game's screen follow a resized desktop window: the device profile's screen takes the
// window's new shape (portrait or landscape as the window is), at the number of screen pixels per
// window point the window opened with, so a layout made for that shape takes over as it would
// on a device turned in the hand. The profile's other facts (dpi, insets, model) stay.
#include <optional>

#include "engine/platform/DeviceProfile.h"

union SDL_Event;

namespace engine {

class WindowResize {
public:
    // The screen the window opened with, in pixels, and the window's size then, in points.
    WindowResize(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

    // The profile with its screen in the shape of a window of this many points; nullopt when the
    // size is not a window's (zero, negative) or the screen would not change.
    std::optional<DeviceProfile> Resized(const DeviceProfile& active, int windowWidth, int windowHeight) const;
    // A window's size change makes the resized profile the active one and gives the input the new
    // screen size. True when the screen changed (the caller then sizes its frames to it).
    bool OnEvent(const SDL_Event& event);

private:
    double _pixelsPerPointX = 1;
    double _pixelsPerPointY = 1;
};

}  // namespace engine
