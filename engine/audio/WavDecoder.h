#pragma once
// Reads a WAV file (RIFF WAVE: PCM of 8, 16, 24 or 32 bits, or 32-bit float; 1 to 8 channels)
// into float samples. The web build decodes its clips with it; a clip file is designer input, so
// a malformed one gives a reason, never a crash.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PcmSound {
    int channels = 0;
    int sampleRate = 0;               // frames per second
    std::vector<float> samples;       // interleaved, -1..1; frames * channels
    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0; }
};

class WavDecoder {
public:
    static constexpr int MAX_CHANNELS = 8;
    // Nothing, with `error` telling why, for data that is not a WAV file we can play.
    static std::optional<PcmSound> Decode(std::span<const std::uint8_t> bytes, std::string& error);
    static bool LooksLikeWav(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
