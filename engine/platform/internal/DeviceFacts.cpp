/*
 * Answers questions about the device by passing them to SystemFacts, with the profile deciding the
 * type and, if it names one, the model. Only the identifier is kept; the other facts are worked
 * out again on each call.
 */
#include "engine/platform/internal/DeviceFacts.h"

#include <algorithm>
#include <thread>

#include "engine/platform/internal/SystemFacts.h"

namespace engine::internal {

std::string DeviceFacts::UniqueIdentifier(const std::function<std::filesystem::path()>& dataFolder,
                                          std::string_view salt) {
    // Once set, the id stays the same even if a later call brings another salt.
    if (!_deviceId) {
        _deviceId = SystemFacts::DeviceId({"/etc/machine-id", "/var/lib/dbus/machine-id"}, dataFolder() / "device_id",
                                          salt);
    }
    return *_deviceId;
}

std::string DeviceFacts::Model(const DeviceProfile& profile) {
    return profile.model.empty() ? SystemFacts::DeviceModel() : profile.model;
}
std::string DeviceFacts::Name() {
    return SystemFacts::DeviceName();
}
DeviceType DeviceFacts::Type(const DeviceProfile& profile) {
    return profile.mobile ? DeviceType::Handheld : DeviceType::Desktop;
}
std::string DeviceFacts::OperatingSystem() {
    return SystemFacts::OperatingSystem();
}
float DeviceFacts::BatteryLevel() {
    return SystemFacts::ReadBattery("/sys/class/power_supply").level;
}
BatteryStatus DeviceFacts::GetBatteryStatus() {
    return SystemFacts::ReadBattery("/sys/class/power_supply").status;
}
int DeviceFacts::ProcessorCount() {
    // hardware_concurrency gives 0 when the count is unknown; callers get at least 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}
int DeviceFacts::ProcessorFrequency() {
    return SystemFacts::ProcessorFrequencyMHz();
}

}  // namespace engine::internal
