#pragma once
// The chunk layout of PNG data, checked before the data reaches the decoder: SDL_image's reader
// ignores short reads, so a chunk that claims more bytes than there are makes libpng wait for
// ever.
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class PngStructure {
public:
    // Empty when `png` (signature included) is a header chunk, then chunks that each fit the data,
    // with image data before the end chunk or the end of the data; otherwise what is wrong. The
    // end chunk may be missing: the pixels are all there without it.
    static std::string Problem(std::span<const std::uint8_t> png);
};

}  // namespace engine
