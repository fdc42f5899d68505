// The machine's own texts that the platform facts read (os-release, the route table, battery
// status, the locale variables): any text gives a fact, and a language code is always a code.
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>

#include "FuzzInput.h"
#include "engine/platform/internal/SystemFacts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::SystemFacts;
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    (void)SystemFacts::ParseOsReleaseName(text);
    (void)SystemFacts::ParseBatteryStatus(text);
    (void)SystemFacts::ParseReachability(text);
    (void)SystemFacts::ReachabilityFromRoutes(text, {"eth0", "wlan0", "wwan0", "rmnet_data0"});
    const std::string code = SystemFacts::LanguageCode(text);
    if (code.size() < 2 || code.size() > 3) std::abort();
    for (char c : code)
        if (!std::islower(static_cast<unsigned char>(c))) std::abort();
    (void)SystemFacts::LanguageName(code);
    return 0;
}
