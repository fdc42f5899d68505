/*
 * Answers where the configuration servers are and which headers to send them, with fixed addresses
 * from BuildSettings. Only the ad-configuration address can change at run time, through one
 * process-wide override that starts unset. ParseBaseAddress touches no state; it turns outside
 * text into the form such an override needs.
 */
#include "shell/config/ServerUriProvider.h"

#include <stdexcept>

#include "shell/config/BuildSettings.h"

namespace shell {

namespace {
std::optional<std::string>& AdConfigOverride() {
    static std::optional<std::string> uri;
    return uri;
}
}  // namespace

std::string ServerUriProvider::Uri(ServerId serverId) {
    switch (serverId) {
        case ServerId::Prod: return std::string(BuildSettings::CONFIG_SERVER_PROD);
        case ServerId::Alpha: return std::string(BuildSettings::CONFIG_SERVER_ALPHA);
    }
    // Reached by a number cast to ServerId, such as 2, since the switch has no default.
    throw std::out_of_range("ServerUriProvider: no server with id " +
                            std::to_string(static_cast<std::int32_t>(serverId)));
}

const std::map<std::string, std::string>& ServerUriProvider::Headers() {
    // Built on first use, so no other start-up code can see it unconstructed.
    static const std::map<std::string, std::string> headers = {
        {"User-Agent", std::string(BuildSettings::CONFIG_SERVER_USER_AGENT)},
    };
    return headers;
}

std::string ServerUriProvider::AdConfigUri() {
    const std::optional<std::string>& uri = AdConfigOverride();
    return uri ? *uri : std::string(BuildSettings::AD_CONFIG_SERVER);
}

void ServerUriProvider::SetAdConfigUriOverride(std::optional<std::string> uri) { AdConfigOverride() = std::move(uri); }

std::optional<std::string> ServerUriProvider::ParseBaseAddress(std::string_view text) {
    constexpr std::size_t MAX_BYTES = 2048;
    if (text.size() > MAX_BYTES) return std::nullopt;
    std::size_t hostStart = 0;
    if (text.rfind("http://", 0) == 0)
        hostStart = 7;
    else if (text.rfind("https://", 0) == 0)
        hostStart = 8;
    else
        return std::nullopt;
    if (hostStart >= text.size() || text[hostStart] == '/') return std::nullopt;
    for (char c : text) {
        // Unsigned, because where char is signed a non-ASCII byte is negative and would be
        // rejected by the <= 0x20 test.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '\\' || c == '?' || c == '#') return std::nullopt;
    }
    std::string uri(text);
    if (uri.back() != '/') uri += '/';
    return uri;
}

}  // namespace shell
