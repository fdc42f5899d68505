#pragma once
// The device profile this run behaves as, and the screen facts that come from it.
#include <optional>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/platform/DeviceProfile.h"

namespace engine::internal {

class ActiveProfile {
public:
    // PAVLETTE_DEVICE_PROFILE's, or the default, until one is chosen.
    const DeviceProfile& Get();
    // False (and a warning) for a name the registry lacks; the profile stays.
    bool Choose(std::string_view name);
    // False (and an error) for a profile that is not valid; the profile stays.
    bool Choose(const DeviceProfile& profile);
    // Clear of notches and bars, in pixels, origin at the bottom left.
    Rect SafeArea();

private:
    std::optional<DeviceProfile> _profile;  // chosen on first use
};

}  // namespace engine::internal
