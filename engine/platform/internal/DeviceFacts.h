#pragma once
// The machine's facts that Platform reports as the device's; the model may come from the profile.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DeviceProfile.h"
#include "engine/platform/PlatformTypes.h"

namespace engine::internal {

class DeviceFacts {
public:
    // Read once, then kept: the machine id hashed with `salt`, else one stored in the data
    // folder (asked for only when it is needed).
    std::string UniqueIdentifier(const std::function<std::filesystem::path()>& dataFolder, std::string_view salt);

    static std::string Model(const DeviceProfile& profile);
    static std::string Name();
    static DeviceType Type(const DeviceProfile& profile);
    static std::string OperatingSystem();
    static float BatteryLevel();
    static BatteryStatus GetBatteryStatus();
    static int ProcessorCount();
    static int ProcessorFrequency();

private:
    std::optional<std::string> _deviceId;
};

}  // namespace engine::internal
