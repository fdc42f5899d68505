/*
 * Holds the one device profile in force. It is picked lazily: the first Get reads the environment,
 * unless a Choose came earlier. Both Choose forms end in the same validation, and only a valid
 * profile replaces the stored one.
 */
#include "engine/platform/internal/ActiveProfile.h"

#include <cstdlib>
#include <string>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceProfiles.h"

namespace engine::internal {
namespace {

DeviceProfile StartProfile() {
    const char* chosen = std::getenv("PAVLETTE_DEVICE_PROFILE");
    // An unset or empty variable means the default without a warning.
    if (chosen && *chosen) {
        if (auto profile = DeviceProfiles::Find(chosen)) return *profile;
        Log::Warning("Unknown device profile: " + LogText::Quote(chosen));
    }
    return DeviceProfiles::Default();
}

}  // namespace

const DeviceProfile& ActiveProfile::Get() {
    if (!_profile) _profile = StartProfile();
    return *_profile;
}

bool ActiveProfile::Choose(std::string_view name) {
    std::optional<DeviceProfile> profile = DeviceProfiles::Find(name);
    if (!profile) {
        Log::Warning("Unknown device profile: " + LogText::Quote(name));
        return false;
    }
    return Choose(*profile);
}

bool ActiveProfile::Choose(const DeviceProfile& profile) {
    if (std::string reason = DeviceProfiles::Validate(profile); !reason.empty()) {
        Log::Error("Device profile '" + profile.name + "' rejected: " + reason);
        return false;
    }
    // This overwrites the stored profile, so a reference from an earlier Get now shows the new
    // values.
    _profile = profile;
    return true;
}

Rect ActiveProfile::SafeArea() {
    const DeviceProfile& p = Get();
    // With a width of 1000 and side insets of 50 and 30, x is 50 and the width 920.
    return Rect(static_cast<float>(p.insetLeft), static_cast<float>(p.insetBottom),
                static_cast<float>(p.screenWidth - p.insetLeft - p.insetRight),
                static_cast<float>(p.screenHeight - p.insetTop - p.insetBottom));
}

}  // namespace engine::internal
