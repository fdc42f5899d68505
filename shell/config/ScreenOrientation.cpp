#include "shell/config/ScreenOrientation.h"

#include <array>

namespace shell {
namespace {
constexpr std::array<ScreenOrientation, 6> ALL = {
    ScreenOrientation::Unknown,       ScreenOrientation::Portrait,       ScreenOrientation::PortraitUpsideDown,
    ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight, ScreenOrientation::AutoRotation,
};
}  // namespace

std::string_view ScreenOrientationName(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Unknown: return "Unknown";
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
    }
    return {};
}

std::optional<ScreenOrientation> ScreenOrientationFromName(std::string_view name) {
    for (ScreenOrientation orientation : ALL) {
        if (ScreenOrientationName(orientation) == name) return orientation;
    }
    return std::nullopt;
}

std::optional<ScreenOrientation> ScreenOrientationFromValue(std::int64_t value) {
    for (ScreenOrientation orientation : ALL) {
        if (static_cast<std::int64_t>(orientation) == value) return orientation;
    }
    return std::nullopt;
}

}  // namespace shell
