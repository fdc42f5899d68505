/*
 * Decides whether the running device is on the trusted list by comparing its identifier with the
 * ids from the build settings. The list and the reader are replaceable shared state, and Restore
 * puts both back.
 */
#include "debug_tools/TrustedDevicesData.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "shell/config/BuildSettings.h"

namespace debug_tools {

namespace {
std::vector<std::string> ShippedIds() {
    return {shell::BuildSettings::TRUSTED_DEVICE_IDS.begin(), shell::BuildSettings::TRUSTED_DEVICE_IDS.end()};
}
}  // namespace

std::vector<std::string> TrustedDevicesData::DevicesIds = ShippedIds();
// Wrapped in a function so that the platform is asked at each lookup and not when this variable is
// initialised.
std::function<std::string()> TrustedDevicesData::ReadDeviceId = [] { return engine::Platform::DeviceUniqueIdentifier(); };

bool TrustedDevicesData::IsThisDeviceTrusted() {
    const std::string id = ReadDeviceId();
    return std::find(DevicesIds.begin(), DevicesIds.end(), id) != DevicesIds.end();
}

void TrustedDevicesData::Restore() {
    DevicesIds = ShippedIds();
    ReadDeviceId = [] { return engine::Platform::DeviceUniqueIdentifier(); };
}

}  // namespace debug_tools
