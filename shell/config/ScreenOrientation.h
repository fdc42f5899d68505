#pragma once
// Screen orientation as the ad SDKs take it; the numbers are the ones configuration files may use.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace shell {

enum class ScreenOrientation : std::int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// The enumerator's name ("Portrait"); empty for a value outside the enumeration.
std::string_view ScreenOrientationName(ScreenOrientation orientation);
std::optional<ScreenOrientation> ScreenOrientationFromName(std::string_view name);
std::optional<ScreenOrientation> ScreenOrientationFromValue(std::int64_t value);

}  // namespace shell

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<shell::ScreenOrientation> {
    static constexpr std::array<std::string_view, 6> names{"Unknown", "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "AutoRotation"};
};
}  // namespace engine
