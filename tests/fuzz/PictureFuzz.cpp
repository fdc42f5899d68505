// Pictures (PNG and JPEG) from bytes, as sprites and downloaded pictures are decoded.
#include <span>

#include "FuzzInput.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    (void)engine::Image::Decode(std::span<const std::uint8_t>(data, size), "fuzz");
    return 0;
}
