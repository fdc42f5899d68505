#pragma once
// The chunk layout of WAV data, checked before the data reaches the mixer: SDL's reader allocates
// whatever a data chunk claims, so 123 bytes that claim 2.5 GB take that much memory, and it
// converts to the device's rate, so a clip of 1 Hz grows 44100 times.
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class WavStructure {
public:
    // The format chunk's facts and the data chunk's size.
    struct Format {
        int formatTag = 0;
        int channels = 0;
        int sampleRate = 0;     // frames per second
        int bitsPerSample = 0;  // 4 for ADPCM
        std::uint64_t dataBytes = 0;
    };

    // RIFF data of form WAVE.
    static bool IsWav(std::span<const std::uint8_t> bytes);
    // Empty when every chunk of `wav` fits the data (the pad byte of the last may be missing) and a
    // format chunk of at least 16 bytes with channels and a rate comes before a data chunk;
    // otherwise what is wrong. `format` receives what was read.
    static std::string Problem(std::span<const std::uint8_t> wav, Format& format);
    // An upper bound of the bytes the data takes once converted to `rate` frames per second of
    // `frameBytes` bytes each.
    static double DecodedBytesAtMost(const Format& format, int rate, int frameBytes);
};

}  // namespace engine
