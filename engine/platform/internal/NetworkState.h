#pragma once
// Whether the internet can be reached: a test's override, the PAVLETTE_REACHABILITY setting or
// the machine's routes.
#include <optional>
#include <string>

#include "engine/platform/PlatformTypes.h"

namespace engine::internal {

class NetworkState {
public:
    NetworkReachability Reachability();
    void SetOverride(std::optional<NetworkReachability> reachability) { _override = reachability; }

private:
    std::optional<NetworkReachability> _override;
    std::string _warnedValue;  // so a bad setting is reported once, not every poll
};

}  // namespace engine::internal
