// The ad-configuration server's address as given from outside (PAVLETTE_AD_CONFIG_SERVER): any
// text is taken as an http(s) base address ending in "/" with nothing that could break a request
// line, or refused.
#include <cstdlib>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "shell/config/ServerUriProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::optional<std::string> uri = shell::ServerUriProvider::ParseBaseAddress(fuzz::Text(data, size));
    if (!uri) return 0;
    if (uri->rfind("http://", 0) != 0 && uri->rfind("https://", 0) != 0) std::abort();
    if (uri->back() != '/') std::abort();
    for (char c : *uri)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '?' || c == '#') std::abort();
    return 0;
}
