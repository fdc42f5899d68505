/*
 * Turns WAV bytes into interleaved float samples. WavStructure finds the format and the sample
 * bytes, and Decode then checks that the format is one it can convert before it allocates and
 * converts sample by sample. Each failure returns nothing and leaves a reason in the error string.
 */
#include "engine/audio/WavDecoder.h"

#include <cstring>

#include "engine/audio/WavStructure.h"

namespace engine {
namespace {

// Reads a little-endian number by starting at its highest byte: 34 12 gives 0x1234. The caller
// must keep at + bytes within the span.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;

}  // namespace

bool WavDecoder::LooksLikeWav(std::span<const std::uint8_t> bytes) {
    return WavStructure::IsWav(bytes);
}

std::optional<PcmSound> WavDecoder::Decode(std::span<const std::uint8_t> b, std::string& error) {
    const std::optional<WavStructure::Layout> layout = WavStructure::Read(b, error);
    if (!layout) return std::nullopt;
    const auto format = static_cast<std::uint16_t>(layout->formatTag);
    const auto channels = static_cast<std::uint16_t>(layout->channels);
    const auto bits = static_cast<std::uint16_t>(layout->bitsPerSample);
    const auto rate = static_cast<std::uint32_t>(layout->sampleRate);
    const std::span<const std::uint8_t> data = b.subspan(layout->dataOffset, layout->dataBytes);
    bool pcm = format == FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == FORMAT_FLOAT && bits == 32;
    if (!pcm && !flt) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return std::nullopt;
    }
    // Rejecting zero channels here also keeps the frame division below from dividing by zero.
    if (channels == 0 || channels > MAX_CHANNELS || rate == 0 || rate > 384000) {
        error = "unsupported layout: " + std::to_string(channels) + " channel(s) at " + std::to_string(rate) + " Hz";
        return std::nullopt;
    }
    const std::size_t bytesPerSample = bits / 8;
    const std::size_t frameBytes = bytesPerSample * channels;
    // Rounds down, so a partial last frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
    const std::size_t frames = data.size() / frameBytes;
    PcmSound sound;
    sound.channels = channels;
    sound.sampleRate = static_cast<int>(rate);
    sound.samples.resize(frames * channels);
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        std::size_t p = i * bytesPerSample;
        float v = 0;
        if (flt) {
            std::uint32_t raw = Le(data, p, 4);
            std::memcpy(&v, &raw, sizeof v);
            // NaN fails the comparison as well, so it is told apart here by being unequal to
            // itself.
            if (!(v >= -1.0f)) v = v != v ? 0.0f : -1.0f;  // NaN is silence
            if (v > 1.0f) v = 1.0f;
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 about 0.992.
            v = (static_cast<int>(data[p]) - 128) / 128.0f;
        } else {
            std::uint32_t raw = Le(data, p, static_cast<int>(bytesPerSample));
            const int shift = 32 - bits;
            // Moves the sample's sign bit to the top and shifts back to extend it: 24-bit 0xFFFFFF
            // becomes -1, not 16777215.
            std::int32_t value = static_cast<std::int32_t>(raw << shift) >> shift;
            v = static_cast<float>(static_cast<double>(value) / static_cast<double>(1u << (bits - 1)));
        }
        sound.samples[i] = v;
    }
    return sound;
}

}  // namespace engine
