/*
 * Decides permission queries and requests from the profile's answer, remembering grants only in
 * the Ask state.
 */
#include "engine/platform/internal/Permissions.h"

namespace engine::internal {

bool Permissions::Has(std::string_view name, bool isStorage, PermissionState storageAnswer) const {
    if (!isStorage) return true;
    switch (storageAnswer) {
        case PermissionState::Granted:
            return true;
        case PermissionState::Denied:
            return false;
        case PermissionState::Ask:
            return _grantedOnRequest.contains(std::string(name));
    }
    return false;
}

void Permissions::Request(std::string_view name, bool isStorage, PermissionState storageAnswer,
                          const Callback& callback) {
    // Each request is recorded, repeats and refusals included.
    _requests.emplace_back(name);
    bool granted = Has(name, isStorage, storageAnswer);
    if (!granted && isStorage && storageAnswer == PermissionState::Ask) {
        // The grant is stored before the callback runs, so a callback that calls Has already sees
        // true.
        _grantedOnRequest.emplace(name);
        granted = true;
    }
    if (callback) callback(granted);
}

}  // namespace engine::internal
