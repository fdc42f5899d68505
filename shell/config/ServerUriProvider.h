#pragma once
// Address book of the maker's configuration servers (addresses in BuildSettings).
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace shell {

class ServerUriProvider {
public:
    enum class ServerId : std::int32_t { Prod = 0, Alpha = 1 };

    // Base address of the server. Throws std::out_of_range for a value outside ServerId.
    static std::string Uri(ServerId serverId);
    // Request headers the servers expect: one entry, "User-Agent".
    static const std::map<std::string, std::string>& Headers();

    // Base address of the ad-configuration server (BuildSettings::AD_CONFIG_SERVER unless
    // overridden), ending in "/". Main thread only.
    static std::string AdConfigUri();
    // Points the ad configuration at another server (a loopback one in tests, a local one in a
    // development run); nullopt goes back to the built-in address.
    static void SetAdConfigUriOverride(std::optional<std::string> uri);
};

}  // namespace shell
