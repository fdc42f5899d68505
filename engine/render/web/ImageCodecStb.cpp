// The web build's picture codec: Debian's stb_image and stb_image_write.
#include <cstdio>
#include <cstring>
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
namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// 8-bit RGB with no transparent colour (no tRNS before the image data): stb decodes those three
// channels to three far faster than to four (it unfilters a whole row at once instead of pixel by
// pixel), and the fourth is always opaque.
bool IsPlainRgbPng(std::span<const std::uint8_t> png) {
    constexpr std::size_t headerEnd = 8 + 8 + 13 + 4;
    if (png.size() < headerEnd || BigEndian32(png.data() + 8) != 13 || std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    if (png[24] != 8 || png[25] != 2) return false;  // bit depth, colour type
    for (std::size_t at = headerEnd; at + 8 <= png.size();) {
        const std::uint8_t* chunk = png.data() + at;
        if (std::memcmp(chunk + 4, "IDAT", 4) == 0) return true;
        if (std::memcmp(chunk + 4, "tRNS", 4) == 0) return false;
        const std::uint32_t length = BigEndian32(chunk);
        if (png.size() - at < 12 || length > png.size() - at - 12) return false;
        at += std::size_t{12} + length;
    }
    return false;
}

}  // namespace

bool DecodeImage(std::span<const std::uint8_t> bytes, bool png, DecodedPixels& out, std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "file too large";
        return false;
    }
    const bool rgb = png && IsPlainRgbPng(bytes);
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, rgb ? 3 : 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "corrupt data";
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(w) * h;
    out.width = w;
    out.height = h;
    if (rgb) {
        out.rgba.resize(count * 4);
        std::uint8_t* to = out.rgba.data();
        for (const stbi_uc *from = pixels, *end = pixels + count * 3; from != end; from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    } else {
        out.rgba.assign(pixels, pixels + count * 4);
    }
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
