/*
 * Converts screen orientations to and from names and numbers by handing each call to the engine's
 * generic enum helpers. The EnumNames table in the header supplies the names.
 */
#include "shell/config/ScreenOrientation.h"

#include "engine/core/EnumNames.h"

namespace shell {

std::string_view ScreenOrientationName(ScreenOrientation orientation) { return engine::EnumName(orientation); }

std::optional<ScreenOrientation> ScreenOrientationFromName(std::string_view name) { return engine::EnumFromName<ScreenOrientation>(name); }

std::optional<ScreenOrientation> ScreenOrientationFromValue(std::int64_t value) { return engine::EnumFromValue<ScreenOrientation>(value); }

}  // namespace shell
