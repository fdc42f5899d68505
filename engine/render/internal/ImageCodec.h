#pragma once
// The codec behind Image: SDL_image on desktop (ImageCodecSdl), stb on the web build
// (web/ImageCodecStb). Image checks sizes and PNG structure before anything reaches a codec.
// Callable from any thread.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine::internal {

struct DecodedPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
};

// Checked PNG (`png`) or JPEG bytes to RGBA; false with the codec's reason in `error`.
bool DecodeImage(std::span<const std::uint8_t> bytes, bool png, DecodedPixels& out, std::string& error);
// The part `x, y, width, height` of RGBA pixels (`sourceWidth` wide) stretched to out.width ×
// out.height with the codec's linear filter (on desktop SDL's, the one its software renderer
// stretches with); false with the reason in `error`.
bool ScaleLinear(const std::uint8_t* rgba, int sourceWidth, int sourceHeight, int x, int y, int width, int height,
                 DecodedPixels& out, std::string& error);
// Sets the codec up on the calling thread before other threads decode (a sprite's prefetch does
// before it queues a decode on the WorkerPool): whatever the codec shares between decodes is made
// here, once, and kept for the life of the process, so no worker is the one that makes or frees it.
void PrepareForThreads();
// Writes RGBA pixels as a PNG file; the codec's reason, or empty on success.
std::string WritePng(const std::filesystem::path& path, const std::uint8_t* rgba, int width, int height);

}  // namespace engine::internal
