#pragma once
// Runtime permissions as the device profile answers them, and the record of what was asked.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlatformTypes.h"

namespace engine::internal {

class Permissions {
public:
    using Callback = std::function<void(bool granted)>;

    // Only the storage permissions are the profile's to answer (`storageAnswer`); any other is granted.
    bool Has(std::string_view name, bool isStorage, PermissionState storageAnswer) const;
    // Answers at once through `callback` (when set) and records the request; a profile that asks
    // grants a storage permission from then on.
    void Request(std::string_view name, bool isStorage, PermissionState storageAnswer, const Callback& callback);
    const std::vector<std::string>& Requests() const { return _requests; }
    // Another device has not been asked anything yet.
    void ForgetGrants() { _grantedOnRequest.clear(); }

private:
    std::set<std::string> _grantedOnRequest;
    std::vector<std::string> _requests;
};

}  // namespace engine::internal
