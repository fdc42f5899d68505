#pragma once
// The built-in device profiles and the fitting of a profile's screen into a desktop window.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DeviceProfile.h"

namespace engine {

struct WindowSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
    constexpr bool operator==(const WindowSize&) const = default;
};

class DeviceProfiles {
public:
    // The profile used when none is chosen.
    static constexpr std::string_view DEFAULT_NAME = "phone";

    static std::optional<DeviceProfile> Find(std::string_view name);
    static const DeviceProfile& Default();
    // Registry keys in registry order.
    static std::vector<std::string> Names();

    // Empty when the profile can describe a screen; otherwise the reason, naming the field.
    static std::string Validate(const DeviceProfile& profile);

    // The profile's screen scaled down, aspect kept, to fit within maxWidth x maxHeight pixels;
    // never scaled up, never smaller than 1 x 1.
    static WindowSize WindowSizeFor(const DeviceProfile& profile, int maxWindowWidth, int maxWindowHeight);
};

}  // namespace engine
