// The simulated ad world's description: any text is read or refused with an error naming the
// file, never more; a world that reads also runs a few loads and shows without harm.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "engine/core/ProcessContext.h"
#include "sdk/world/AdWorld.h"
#include "sdk/world/AdWorldReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::string error;
    auto world = sdk::world::AdWorldReader::ReadText(fuzz::Text(data, size), "fuzz.json", error);
    if (!world) {
        if (error.rfind("fuzz.json: ", 0) != 0) std::abort();  // a refusal names the file
        return 0;
    }
    // Each world in a fresh process, which it leaves fresh for the next input.
    engine::ProcessContext process;
    // Loads draw from every kind of fill plan the reader accepted.
    sdk::world::AdWorld& ads = sdk::world::AdWorld::Instance();
    ads.SetDescription(*world);
    for (int n = 0; n < sdk::world::AD_NETWORK_COUNT; ++n)
        for (int f = 0; f < sdk::world::AD_FORMAT_COUNT; ++f)
            for (int i = 0; i < 3; ++i) {
                auto answer = ads.NextLoad(static_cast<sdk::world::AdNetwork>(n), static_cast<sdk::world::AdFormat>(f));
                if (!(answer.delaySeconds >= 0)) std::abort();
            }
    return 0;
}
