// The consent the UMP stand-in keeps in the data folder: any file content is a choice or refused.
#include <cstdlib>

#include "FuzzInput.h"
#include "sdk/world/AdWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    auto consent = sdk::world::AdWorld::ParseStoredConsent(fuzz::Text(data, size));
    if (consent && *consent == sdk::world::StoredConsent::None) std::abort();  // "none" is never stored
    return 0;
}
