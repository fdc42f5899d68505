#pragma once
// Address book of the maker's configuration servers (addresses in BuildSettings).
#include <cstdint>
#include <map>
#include <string>

namespace shell {

class ServerUriProvider {
public:
    enum class ServerId : std::int32_t { Prod = 0, Alpha = 1 };

    // Base address of the server. Throws std::out_of_range for a value outside ServerId.
    static std::string Uri(ServerId serverId);
    // Request headers the servers expect: one entry, "User-Agent".
    static const std::map<std::string, std::string>& Headers();
};

}  // namespace shell
