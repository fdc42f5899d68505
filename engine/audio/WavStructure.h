#pragma once
// The chunk layout of WAV data: where its format and its samples are. Both builds read clips
// through it. The desktop build checks it before the data reaches the mixer, because SDL's reader
// allocates whatever a data chunk claims (123 bytes that claim 2.5 GB take that much memory) and
// converts to the device's rate, so a clip of 1 Hz grows 44100 times.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

class WavStructure {
public:
    struct Layout {
        int formatTag = 0;  // the sub-format of an extensible format chunk
        int channels = 0;
        int sampleRate = 0;     // frames per second
        int bitsPerSample = 0;  // 4 for ADPCM
        std::size_t dataOffset = 0;  // where the samples start
        // The sample bytes there are: a data chunk cut short by the end of the file keeps what is
        // there, as players do, and says so in `dataCutShort`.
        std::size_t dataBytes = 0;
        bool dataCutShort = false;
    };

    // RIFF data of form WAVE.
    static bool IsWav(std::span<const std::uint8_t> bytes);
    // The format chunk (at least 16 bytes) and the first data chunk after it, walking over other
    // chunks and their pad bytes; nothing, with `error` saying why, when they are not there.
    static std::optional<Layout> Read(std::span<const std::uint8_t> wav, std::string& error);
    // An upper bound of the bytes the samples take once converted to `rate` frames per second of
    // `frameBytes` bytes each.
    static double DecodedBytesAtMost(const Layout& layout, int rate, int frameBytes);
};

}  // namespace engine
