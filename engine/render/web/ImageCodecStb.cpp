// The web build's picture codec: Debian's stb_image and stb_image_write.
#include <cstdio>
#include <limits>

#include "engine/render/internal/ImageCodec.h"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

namespace engine::internal {

bool DecodeImage(std::span<const std::uint8_t> bytes, bool /*png*/, DecodedPixels& out, std::string& error) {
    // stb takes the length as an int, so a larger size would be changed by the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "file too large";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb return RGBA whatever the file holds; `channels` receives the file's
    // own count, which is not needed here.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "corrupt data";
        return false;
    }
    out.width = w;
    out.height = h;
    // Widening `w` first keeps the product out of int: 30000 x 20000 x 4 is 2,400,000,000, more
    // than an int holds. The pixels are copied, so stb's buffer can be freed right after.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

bool ScaleLinear(const std::uint8_t* rgba, int sourceWidth, int /*sourceHeight*/, int x, int y, int width, int height,
                 DecodedPixels& out, std::string& error) {
    // The caller sets out.width and out.height beforehand: they are the target size and are only
    // read here.
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    // Address of the region's top left pixel: with sourceWidth 10, x 3 and y 2 it is (2 * 10 + 3)
    // * 4 = 92 bytes in. The stride passed below stays that of a whole source row, 40 bytes, so
    // each step down lands in the same column. The region must lie inside the source.
    const std::uint8_t* first = rgba + (static_cast<std::size_t>(y) * sourceWidth + x) * 4;
    if (!stbir_resize_uint8(first, width, height, sourceWidth * 4, out.rgba.data(), out.width, out.height, 0, 4)) {
        error = "the picture cannot be scaled";
        return false;
    }
    return true;
}

// stb keeps nothing between decodes, and the web build runs jobs on the calling thread anyway.
void PrepareForThreads() {}

std::string WritePng(const std::filesystem::path& path, const std::uint8_t* rgba, int width, int height) {
    // An empty string means success; any other text is the error.
    return stbi_write_png(path.string().c_str(), width, height, 4, rgba, width * 4) != 0 ? std::string()
                                                                                        : "the file cannot be written";
}

}  // namespace engine::internal
