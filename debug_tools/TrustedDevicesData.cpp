/*
 * Decides whether the running device is on the shipped tester list by comparing the identifier
 * from a replaceable reader with a class-wide list. Both statics receive their values at program
 * start. A callback registered with the process context assigns the same values again, which
 * undoes whatever a test put there.
 */
#include "debug_tools/TrustedDevicesData.h"

#include <algorithm>

#include "engine/core/ProcessContext.h"
#include "engine/platform/Platform.h"
#include "shell/config/BuildSettings.h"
#include "shell/config/GameVersion.h"

namespace debug_tools {

std::vector<std::string> TrustedDevicesData::ShippedIds(bool playersBuild) {
    if (playersBuild) return {};
    return {shell::BuildSettings::TRUSTED_DEVICE_IDS.begin(), shell::BuildSettings::TRUSTED_DEVICE_IDS.end()};
}

std::vector<std::string> TrustedDevicesData::DevicesIds = ShippedIds(shell::GameVersion::RELEASE);
std::function<std::string()> TrustedDevicesData::ReadDeviceId = [] { return engine::Platform::DeviceUniqueIdentifier(); };

// Reads the identifier and searches the list anew on every call, so a replaced list or reader
// takes effect at once; an empty list matches nothing.
bool TrustedDevicesData::IsThisDeviceTrusted() {
    const std::string id = ReadDeviceId();
    return std::find(DevicesIds.begin(), DevicesIds.end(), id) != DevicesIds.end();
}

namespace {
// A fresh process trusts the shipped list and reads the platform's identifier.
const bool TRUSTED_DEVICES_REGISTERED = engine::ProcessContext::RegisterLayerState("debug_tools::TrustedDevicesData", [] {
    TrustedDevicesData::DevicesIds = TrustedDevicesData::ShippedIds(shell::GameVersion::RELEASE);
    TrustedDevicesData::ReadDeviceId = [] { return engine::Platform::DeviceUniqueIdentifier(); };
});
}  // namespace

}  // namespace debug_tools
