#pragma once
// The testers' devices, on which the debug tool bar remembers being switched on, the hidden button
// works and, outside a development build, the gesture code switches the tools. The player's build
// (PAVLETTE_RELEASE) ships the list empty, so no device there reaches the tools at all.
#include <functional>
#include <string>
#include <vector>

namespace debug_tools {

struct TrustedDevicesData {
    // Device identifiers as the platform reports them (32 lower-case hex characters), filled from
    // the build settings. Class-wide so that tests can stand in for a tester's device; a fresh
    // process has the shipped list and the platform's reader again.
    static std::vector<std::string> DevicesIds;
    // Reads this device's identifier; the platform's unless a test replaces it.
    static std::function<std::string()> ReadDeviceId;

    // The list a build ships: the build settings' testers, none in the player's build.
    static std::vector<std::string> ShippedIds(bool playersBuild);
    // Exact, case-sensitive lookup of this device. Throws what reading the identifier throws.
    static bool IsThisDeviceTrusted();
};

}  // namespace debug_tools
