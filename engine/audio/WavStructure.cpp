#include "engine/audio/WavStructure.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

std::uint32_t Little(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

}  // namespace

bool WavStructure::IsWav(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

std::string WavStructure::Problem(std::span<const std::uint8_t> wav, Format& format) {
    constexpr std::size_t header = 8;
    // The RIFF size is often wrong in files that play well; the chunks themselves must fit.
    std::size_t pos = 12;
    bool haveFormat = false;
    while (pos < wav.size()) {
        if (wav.size() - pos < header) return "WAV chunk header cut short at byte " + std::to_string(pos);
        const std::uint32_t length = Little(wav, pos + 4, 4);
        const std::string name(reinterpret_cast<const char*>(wav.data() + pos), 4);
        const std::size_t body = pos + header;
        if (wav.size() - body < length)
            return "WAV chunk '" + name + "' of " + std::to_string(length) + " bytes runs past the end of the data";
        if (name == "fmt ") {
            if (length < 16) return "WAV format chunk of " + std::to_string(length) + " bytes, fewer than 16";
            format.formatTag = static_cast<int>(Little(wav, body, 2));
            format.channels = static_cast<int>(Little(wav, body + 2, 2));
            format.sampleRate = static_cast<int>(std::min<std::uint32_t>(Little(wav, body + 4, 4), 0x7FFFFFFF));
            format.bitsPerSample = static_cast<int>(Little(wav, body + 14, 2));
            if (format.channels == 0 || format.sampleRate == 0)
                return "WAV format without channels or sample rate";
            haveFormat = true;
        } else if (name == "data") {
            if (!haveFormat) return "WAV data before its format chunk";
            format.dataBytes = length;
            return {};
        }
        // Chunks are padded to an even length.
        pos = body + length + (length & 1);
    }
    return haveFormat ? "WAV without a data chunk" : "WAV without a format chunk";
}

double WavStructure::DecodedBytesAtMost(const Format& format, int rate, int frameBytes) {
    const double bitsPerFrame = static_cast<double>(std::max(format.bitsPerSample, 4)) * std::max(format.channels, 1);
    const double frames = static_cast<double>(format.dataBytes) * 8 / bitsPerFrame;
    const double rateRatio = static_cast<double>(rate) / std::max(format.sampleRate, 1);
    // Resampling may add a frame at either end.
    return (frames * rateRatio + 2) * frameBytes;
}

}  // namespace engine
