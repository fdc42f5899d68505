#pragma once
// Small value types of the platform facts, with their names as the debug panels print them.
#include <string_view>

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

// How the simulated device answers a runtime permission request.
enum class PermissionState {
    Granted,  // already granted: queries say yes
    Denied,   // queries say no and every request is refused
    Ask,      // queries say no until a request, which the simulated user grants
};

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

enum class DeviceType { Unknown, Handheld, Console, Desktop };

constexpr std::string_view ToString(ScreenOrientation value) {
    switch (value) {
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::Landscape:
            return "Landscape";
    }
    return "Unknown";
}

constexpr std::string_view ToString(PermissionState value) {
    switch (value) {
        case PermissionState::Granted:
            return "Granted";
        case PermissionState::Denied:
            return "Denied";
        case PermissionState::Ask:
            return "Ask";
    }
    return "Unknown";
}

constexpr std::string_view ToString(NetworkReachability value) {
    switch (value) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ViaCarrierDataNetwork:
            return "ViaCarrierDataNetwork";
        case NetworkReachability::ViaLocalAreaNetwork:
            return "ViaLocalAreaNetwork";
    }
    return "Unknown";
}

constexpr std::string_view ToString(BatteryStatus value) {
    switch (value) {
        case BatteryStatus::Unknown:
            return "Unknown";
        case BatteryStatus::Charging:
            return "Charging";
        case BatteryStatus::Discharging:
            return "Discharging";
        case BatteryStatus::NotCharging:
            return "NotCharging";
        case BatteryStatus::Full:
            return "Full";
    }
    return "Unknown";
}

constexpr std::string_view ToString(DeviceType value) {
    switch (value) {
        case DeviceType::Unknown:
            return "Unknown";
        case DeviceType::Handheld:
            return "Handheld";
        case DeviceType::Console:
            return "Console";
        case DeviceType::Desktop:
            return "Desktop";
    }
    return "Unknown";
}

}  // namespace engine
