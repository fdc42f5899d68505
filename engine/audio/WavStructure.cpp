/*
 * Walks the chunks of WAV data to find the format and the samples, without decoding or allocating
 * for them. Sizes claimed by the data are cut to the bytes present before they are used. A
 * separate estimate bounds how large the samples grow once converted, from the layout that Read
 * returns.
 */
#include "engine/audio/WavStructure.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int FORMAT_EXTENSIBLE = 0xFFFE;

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

std::optional<WavStructure::Layout> WavStructure::Read(std::span<const std::uint8_t> wav, std::string& error) {
    if (!IsWav(wav)) {
        error = "not a WAV file";
        return std::nullopt;
    }
    Layout layout;
    bool haveFormat = false;
    // The RIFF size is often wrong in files that play well; the chunks are what counts.
    std::size_t at = 12;
    // Needs a whole 8-byte chunk header, so stray bytes at the end are ignored.
    while (at + 8 <= wav.size()) {
        const std::uint32_t size = Little(wav, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t available = wav.size() - body;
        const std::size_t length = std::min<std::size_t>(size, available);
        if (std::memcmp(wav.data() + at, "fmt ", 4) == 0) {
            if (length < 16) {
                error = "damaged format chunk";
                return std::nullopt;
            }
            layout.formatTag = static_cast<int>(Little(wav, body, 2));
            layout.channels = static_cast<int>(Little(wav, body + 2, 2));
            // Capped so that a huge rate does not turn negative as an int.
            layout.sampleRate = static_cast<int>(std::min<std::uint32_t>(Little(wav, body + 4, 4), 0x7FFFFFFF));
            layout.bitsPerSample = static_cast<int>(Little(wav, body + 14, 2));
            // An extensible chunk keeps its real format tag in the first two bytes of the
            // sub-format field, at offset 24.
            if (layout.formatTag == FORMAT_EXTENSIBLE && length >= 26)
                layout.formatTag = static_cast<int>(Little(wav, body + 24, 2));
            haveFormat = true;
        } else if (std::memcmp(wav.data() + at, "data", 4) == 0) {
            // Samples ahead of their format cannot be interpreted, so this ends in "no format
            // chunk".
            if (!haveFormat) break;
            layout.dataOffset = body;
            layout.dataBytes = length;
            layout.dataCutShort = size > available;
            return layout;
        }
        // A chunk running past the end has nothing after it.
        if (size > available) break;
        // A 5-byte chunk is followed by one pad byte, so the next header is 6 bytes after the
        // body.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no sound data" : "no format chunk";
    return std::nullopt;
}

double WavStructure::DecodedBytesAtMost(const Layout& layout, int rate, int frameBytes) {
    // The minimums keep zero fields from dividing by zero, and fewer bits per frame only raise the
    // bound. For example, 100 bytes of 16-bit mono at 1 Hz are 50 frames; at 44100 Hz with 4-byte
    // frames that is (2205000 + 2) * 4 = 8820008 bytes.
    const double bitsPerFrame = static_cast<double>(std::max(layout.bitsPerSample, 4)) * std::max(layout.channels, 1);
    const double frames = static_cast<double>(layout.dataBytes) * 8 / bitsPerFrame;
    const double rateRatio = static_cast<double>(rate) / std::max(layout.sampleRate, 1);
    // Resampling may add a frame at either end.
    return (frames * rateRatio + 2) * frameBytes;
}

}  // namespace engine
