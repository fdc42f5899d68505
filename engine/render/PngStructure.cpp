/*
 * Walks PNG bytes chunk by chunk, using the declared lengths to find the next chunk, and returns
 * the first problem met or an empty string. Only the layout is checked: signature bytes, checksums
 * and pixel data are skipped unread.
 */
#include "engine/render/PngStructure.h"

#include <cstring>

namespace engine {

std::string PngStructure::Problem(std::span<const std::uint8_t> png) {
    constexpr std::size_t signature = 8, header = 8, crc = 4;
    constexpr std::uint32_t maxLength = 0x7FFFFFFF;  // the format's own limit
    std::size_t pos = signature;
    bool first = true, haveData = false;
    while (pos < png.size()) {
        if (png.size() - pos < header) return "PNG chunk header cut short at byte " + std::to_string(pos);
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length = (length << 8) | png[pos + i];
        const char* type = reinterpret_cast<const char*>(png.data() + pos + 4);
        std::string name(type, 4);
        if (length > maxLength) return "PNG chunk '" + name + "' with a length over 2^31-1";
        // Subtracting from the size, instead of adding to pos, keeps the sum from wrapping; the
        // header check above has made sure that the left side cannot go below zero.
        if (png.size() - pos - header < std::size_t{length} + crc)
            return "PNG chunk '" + name + "' of " + std::to_string(length) + " bytes runs past the end of the data";
        if (first && (name != "IHDR" || length != 13)) return "PNG data that does not start with its header chunk";
        first = false;
        if (name == "IDAT") haveData = true;
        pos += header + length + crc;
        if (name == "IEND") break;
    }
    if (first) return "PNG data without a header chunk";
    if (!haveData) return "PNG data without image data";
    return {};
}

}  // namespace engine
