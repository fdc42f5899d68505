#pragma once
// Value types of the User Messaging Platform stand-in.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeOps.h"

namespace sdk::ump {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// Disabled: the player's real region (the simulated world's); EEA / NotEEA force one.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    sdk::ump::DebugGeography DebugGeography = sdk::ump::DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    sdk::ump::ConsentDebugSettings ConsentDebugSettings;
};

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

}  // namespace sdk::ump

template <>
struct engine::EnumNames<sdk::ump::ConsentStatus> {
    static constexpr std::array<std::string_view, 4> names{"Unknown", "NotRequired", "Required", "Obtained"};
};
