/*
 * Turns window size events into a new active screen. The constructor fixes the pixels per point
 * for each axis, Resized applies those ratios to a window size and builds a candidate profile
 * without touching any shared state, and OnEvent installs that profile in Platform, then passes
 * the size to Input. Because the ratios stay fixed, repeated resizes don't accumulate rounding
 * errors.
 */
#include "engine/app/WindowResize.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceProfiles.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"

namespace engine {

WindowResize::WindowResize(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
    // With a size that is not positive both ratios stay 1, so a point counts as a pixel. A
    // 1080x1920 screen opened in a 540x960 window gives 2 on both axes; an 800x600 window then
    // makes a 1600x1200 landscape screen.
    if (screenWidth > 0 && screenHeight > 0 && windowWidth > 0 && windowHeight > 0) {
        _pixelsPerPointX = static_cast<double>(screenWidth) / windowWidth;
        _pixelsPerPointY = static_cast<double>(screenHeight) / windowHeight;
    }
}

std::optional<DeviceProfile> WindowResize::Resized(const DeviceProfile& active, int windowWidth,
                                                   int windowHeight) const {
    if (windowWidth <= 0 || windowHeight <= 0) return std::nullopt;
    double w = windowWidth * _pixelsPerPointX;
    double h = windowHeight * _pixelsPerPointY;
    // A frame is an image: a huge window keeps its shape at the largest side an image may have.
    const double tooLarge = std::max(w, h) / Image::MAX_SIDE;
    // Both sides shrink by the same factor: a width of twice the limit halves the height too.
    if (tooLarge > 1) {
        w /= tooLarge;
        h /= tooLarge;
    }
    DeviceProfile resized = active;
    // A very thin side can round to 0, so each is held to at least one pixel.
    resized.screenWidth = std::max(1, static_cast<int>(std::lround(w)));
    resized.screenHeight = std::max(1, static_cast<int>(std::lround(h)));
    if (resized.screenWidth == active.screenWidth && resized.screenHeight == active.screenHeight) return std::nullopt;
    // A square screen counts as portrait.
    resized.orientation =
        resized.screenWidth > resized.screenHeight ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    // A window flattened below the notch and the bars has no room for them.
    if (!DeviceProfiles::Validate(resized).empty())
        resized.insetTop = resized.insetBottom = resized.insetLeft = resized.insetRight = 0;
    return resized;
}

bool WindowResize::OnEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
    std::optional<DeviceProfile> resized = Resized(Platform::ActiveDeviceProfile(), event.window.data1, event.window.data2);
    // Input hears of the size only after the platform accepted the profile, so the two cannot
    // disagree.
    if (!resized || !Platform::SetDeviceProfile(*resized)) return false;  // a rejected profile is logged
    Input::SetScreenSize(Vector2(static_cast<float>(resized->screenWidth), static_cast<float>(resized->screenHeight)));
    Log::Info("Window resized: the screen is " + std::to_string(resized->screenWidth) + "x" +
              std::to_string(resized->screenHeight));
    return true;
}

}  // namespace engine
