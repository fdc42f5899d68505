// The size a sprite takes from a picture's header before decoding: any bytes are measured or
// refused with an error line, and a picture that decodes has the size its header gave.
#include <cstdlib>
#include <span>

#include "FuzzInput.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::span<const std::uint8_t> bytes(data, size);
    auto measured = engine::Image::ReadSize(bytes, "fuzz");
    if (!measured) return 0;
    if (measured->width <= 0 || measured->height <= 0 || measured->width > engine::Image::MAX_SIDE ||
        measured->height > engine::Image::MAX_SIDE)
        std::abort();
    auto decoded = engine::Image::Decode(bytes, "fuzz");
    if (decoded && (decoded->Width() != measured->width || decoded->Height() != measured->height)) std::abort();
    return 0;
}
