// Sound files as the web build decodes them: any bytes give a sound within the limits or a reason.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::string error;
    auto sound = engine::WavDecoder::Decode({data, size}, error);
    if (!sound) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (sound->channels < 1 || sound->channels > engine::WavDecoder::MAX_CHANNELS || sound->sampleRate <= 0 ||
        sound->samples.size() % sound->channels != 0 || sound->samples.size() > size)
        std::abort();
    for (float s : sound->samples)
        if (!(s >= -1.0f && s <= 1.0f)) std::abort();
    return 0;
}
