/*
 * Holds a fixed table of simulated devices, checks profiles for contradictions and scales a
 * device's screen to a window. The table is built on the first lookup and then shared unchanged by
 * Find, Default and Names, so its order is the order callers see. Validate and WindowSizeFor use
 * only their arguments and work on any profile, in the table or not; WindowSizeFor does not call
 * Validate and guards its own input.
 */
#include "engine/platform/DeviceProfiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Fields left unset keep the struct's defaults, such as no insets, portrait orientation and a
// mobile device, so a change to those defaults also changes these entries. The first entry doubles
// as the fallback of Default.
std::vector<DeviceProfile> MakeProfiles() {
    std::vector<DeviceProfile> profiles;

    DeviceProfile notch;
    notch.name = "phone-notch";
    notch.model = "Simulated Phone (notch)";
    notch.screenWidth = 1080;
    notch.screenHeight = 2400;
    notch.dpi = 420;
    notch.insetTop = 110;
    notch.insetBottom = 60;
    notch.androidApiLevel = 33;
    // From API 33 on the system refuses the old storage permission outright.
    notch.storagePermission = PermissionState::Denied;
    profiles.push_back(notch);

    DeviceProfile phone;
    phone.name = "phone";
    phone.model = "Simulated Phone";
    phone.screenWidth = 1080;
    phone.screenHeight = 1920;
    phone.dpi = 400;
    phone.androidApiLevel = 30;
    phone.storagePermission = PermissionState::Ask;
    profiles.push_back(phone);

    DeviceProfile tablet;
    tablet.name = "tablet";
    tablet.model = "Simulated Tablet";
    tablet.screenWidth = 1536;
    tablet.screenHeight = 2048;
    tablet.dpi = 264;
    tablet.androidApiLevel = 31;
    tablet.storagePermission = PermissionState::Granted;
    profiles.push_back(tablet);

    DeviceProfile desktop;
    desktop.name = "desktop";
    desktop.model = "";
    desktop.screenWidth = 1280;
    desktop.screenHeight = 720;
    desktop.dpi = 96;
    desktop.androidApiLevel = 0;
    desktop.storagePermission = PermissionState::Granted;
    desktop.orientation = ScreenOrientation::Landscape;
    desktop.mobile = false;
    profiles.push_back(desktop);

    return profiles;
}

const std::vector<DeviceProfile>& Profiles() {
    // Built once and never modified, so references into it, like the one Default returns, stay
    // valid until the program shuts down.
    static const std::vector<DeviceProfile> profiles = MakeProfiles();
    return profiles;
}

}  // namespace

// The match is exact, including case. The result is a copy, so a caller can adjust it without
// touching the table.
std::optional<DeviceProfile> DeviceProfiles::Find(std::string_view name) {
    for (const DeviceProfile& profile : Profiles()) {
        if (profile.name == name) return profile;
    }
    return std::nullopt;
}

const DeviceProfile& DeviceProfiles::Default() {
    for (const DeviceProfile& profile : Profiles()) {
        if (profile.name == DEFAULT_NAME) return profile;
    }
    // Reached only if no entry bears DEFAULT_NAME; it needs a table that is not empty.
    return Profiles().front();
}

std::vector<std::string> DeviceProfiles::Names() {
    std::vector<std::string> names;
    for (const DeviceProfile& profile : Profiles()) names.push_back(profile.name);
    return names;
}

// Checks run in order and the first failure is the one reported, so a profile with several faults
// reveals them one at a time.
std::string DeviceProfiles::Validate(const DeviceProfile& p) {
    if (p.name.empty()) return "name is empty";
    if (p.screenWidth <= 0 || p.screenHeight <= 0) return "screenWidth and screenHeight must be positive";
    // The finite test is needed for NaN and infinity, which "dpi <= 0" alone would accept.
    if (!std::isfinite(p.dpi) || p.dpi <= 0) return "dpi must be positive";
    if (p.insetTop < 0 || p.insetBottom < 0 || p.insetLeft < 0 || p.insetRight < 0)
        return "insets must not be negative";
    // Compared in 64 bits so that huge insets cannot overflow into a "fitting" sum.
    if (std::int64_t{p.insetTop} + p.insetBottom >= p.screenHeight)
        return "insetTop + insetBottom leave no screen";
    // Equality is refused too: insets of 540 and 540 on a width of 1080 would leave no column
    // visible.
    if (std::int64_t{p.insetLeft} + p.insetRight >= p.screenWidth)
        return "insetLeft + insetRight leave no screen";
    if (p.androidApiLevel < 0) return "androidApiLevel must not be negative";
    // Both orientation tests are strict, so a square screen passes as either.
    if (p.orientation == ScreenOrientation::Portrait && p.screenWidth > p.screenHeight) {
        return "orientation is Portrait but the screen is wider than high";
    }
    if (p.orientation == ScreenOrientation::Landscape && p.screenHeight > p.screenWidth) {
        return "orientation is Landscape but the screen is higher than wide";
    }
    return {};
}

WindowSize DeviceProfiles::WindowSizeFor(const DeviceProfile& profile, int maxWindowWidth,
                                         int maxWindowHeight) {
    // Sizes below 1 are raised to 1, which keeps the divisors below from being zero. The products
    // below multiply two sizes and double the result, which needs 64 bits.
    const std::int64_t w = std::max(profile.screenWidth, 1);
    const std::int64_t h = std::max(profile.screenHeight, 1);
    const std::int64_t maxW = std::max(maxWindowWidth, 1);
    const std::int64_t maxH = std::max(maxWindowHeight, 1);
    if (w <= maxW && h <= maxH) return {static_cast<int>(w), static_cast<int>(h)};
    // The tighter side gets the window's full length, the other is rounded to the nearest pixel.
    if (w * maxH >= h * maxW) {
        // Adding half the divisor rounds to nearest, halves upward: 1280 x 720 into 1000 x 1000
        // gives 562.5, so the window is 1000 x 563. The minimum of 1 keeps a very elongated screen
        // from vanishing.
        const std::int64_t scaledH = std::max<std::int64_t>((h * maxW * 2 + w) / (w * 2), 1);
        return {static_cast<int>(maxW), static_cast<int>(scaledH)};
    }
    // A 1080 x 2400 screen in 1600 x 900 is limited by height and becomes 405 x 900.
    const std::int64_t scaledW = std::max<std::int64_t>((w * maxH * 2 + h) / (h * 2), 1);
    return {static_cast<int>(scaledW), static_cast<int>(maxH)};
}

}  // namespace engine
