// Sound files of the game's resources: any bytes decode to a clip of a sane length or are refused
// with an error, never a crash or an allocation the size a header claims.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    engine::AudioDevice::OpenSilent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto clip = engine::AudioClip::FromBytes({data, size}, "fuzz.wav");
    if (clip && !(std::isfinite(clip->Length()) && clip->Length() >= 0)) std::abort();
    return 0;
}
