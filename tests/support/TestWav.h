#pragma once
// Small WAV files for audio tests: 16-bit PCM of a quiet square wave.
#include <cstdint>
#include <vector>

namespace test {

inline std::vector<std::uint8_t> MakeWav(int rate, int channels, int frames) {
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
    };
    // Byte by byte: inserting a list into an empty vector trips GCC 12's overflow warning at -O2.
    auto tag = [&](const char* fourChars) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(fourChars[i]));
    };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) put((f / 40) % 2 ? 0x0800 : 0xf800, 2);
    return out;
}

// Mono at 22050 Hz, `seconds` long.
inline std::vector<std::uint8_t> Wav(double seconds) { return MakeWav(22050, 1, static_cast<int>(seconds * 22050)); }

}  // namespace test
