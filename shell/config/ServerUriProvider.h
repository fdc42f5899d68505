#pragma once
// Address book of the maker's configuration servers (addresses in BuildSettings).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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
    // A base address given from outside the program (PAVLETTE_AD_CONFIG_SERVER): "http://" or
    // "https://", a host, then an optional path, with no space, control byte, "\\", query or
    // fragment, at most 2048 bytes; the "/" the request path follows is added when missing.
    // Nothing for any other text.
    static std::optional<std::string> ParseBaseAddress(std::string_view text);
};

}  // namespace shell
