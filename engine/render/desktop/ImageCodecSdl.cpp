#include "engine/render/internal/ImageCodec.h"

#include <SDL2/SDL.h>

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/render/internal/PictureLibrary.h"

namespace engine::internal {
namespace {

// SDL_image's process-wide state is its init flags and its libpng/libjpeg set-up, made once here;
// after that a decode touches only its own stream and surfaces (libpng and libjpeg keep their
// state per image, SDL its errors per thread), so the decode pool's workers run side by side.
// SDL shares one description per pixel format among all surfaces, counted and guarded by its own
// lock; those the decoders make (RGB, RGBA) are held for good, so each is made once, by the thread
// that sets the codecs up, and never freed.
void InitCodecs() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (const auto& img = PictureLibrary::Process(); img.Loaded()) img.init(IMG_INIT_PNG | IMG_INIT_JPG);
        for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB24}) SDL_AllocFormat(format);
    });
}

// Writing is rare and goes one at a time, as it always has.
std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

// 8-bit RGB and RGBA pictures, not interlaced and without a transparent colour, which is every
// picture the game ships, are read with libpng itself: SDL2_image would read them with the same
// libpng and these same steps, but opening it (and TIFF, WebP, JBIG, LERC and JPEG with it) costs
// a fifth of a start. Every other kind goes to SDL2_image. Gamma and colour chunks are ignored, as
// SDL2_image ignores them.
struct PngRead {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    std::jmp_buf failed;
    char error[160] = "";
};

void ReadPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (length > read->bytes.size() - read->at) png_error(png, "the data ends inside the picture");
    std::memcpy(data, read->bytes.data() + read->at, length);
    read->at += length;
}

[[noreturn]] void PngFailed(png_structp png, png_const_charp message) {
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(read->error, sizeof read->error, "%s", message);
    std::longjmp(read->failed, 1);
}

void PngWarning(png_structp, png_const_charp) {}

enum class PngResult { Decoded, Failed, NotOurs };

// Kept apart from C++ objects with destructors, which the error jump would pass over: `rows` and
// `out` are the caller's.
PngResult ReadPlainPng(PngRead& read, DecodedPixels& out, std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, PngFailed, PngWarning);
    if (png == nullptr) return PngResult::NotOurs;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PngResult::NotOurs;
    }
    if (setjmp(read.failed) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngResult::Failed;
    }
    png_set_read_fn(png, &read, ReadPngBytes);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    const bool plain = depth == 8 && (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGB_ALPHA) &&
                       interlace == PNG_INTERLACE_NONE && !png_get_valid(png, info, PNG_INFO_tRNS);
    if (!plain) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngResult::NotOurs;
    }
    if (colour == PNG_COLOR_TYPE_RGB) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    out.rgba.resize(rowBytes * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.rgba.data() + y * rowBytes;
    png_read_image(png, rows.data());
    // What follows the pixels is not read, as SDL2_image does not: a file missing its end chunk
    // still shows.
    png_destroy_read_struct(&png, &info, nullptr);
    return PngResult::Decoded;
}

}  // namespace

bool DecodeImage(std::span<const std::uint8_t> bytes, bool png, DecodedPixels& out, std::string& error) {
    if (png) {
        PngRead read;
        read.bytes = bytes;
        std::vector<png_bytep> rows;
        switch (ReadPlainPng(read, out, rows)) {
            case PngResult::Decoded:
                return true;
            case PngResult::Failed:
                out = {};
                error = read.error;
                return false;
            case PngResult::NotOurs:
                out = {};
                break;
        }
    }
    InitCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        error = SDL_GetError();
        return false;
    }
    const PictureLibrary& img = PictureLibrary::Process();
    if (!img.Loaded()) {
        SDL_RWclose(rw);
        error = img.Error();
        return false;
    }
    SDL_Surface* decoded = png ? img.loadPngRw(rw) : img.loadJpgRw(rw);
    SDL_RWclose(rw);
    if (decoded == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    out.rgba.resize(rowBytes * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.rgba.data() + y * rowBytes, static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

void PrepareForThreads() { InitCodecs(); }

bool ScaleLinear(const std::uint8_t* rgba, int sourceWidth, int sourceHeight, int x, int y, int width, int height,
                 DecodedPixels& out, std::string& error) {
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), sourceWidth, sourceHeight,
                                                           32, sourceWidth * 4, SDL_PIXELFORMAT_RGBA32);
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.rgba.data(), out.width, out.height, 32, out.width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
    SDL_Rect part{x, y, width, height};
    const bool done = from && to && SDL_SoftStretchLinear(from, &part, to, nullptr) == 0;
    if (!done) error = SDL_GetError();
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return done;
}

std::string WritePng(const std::filesystem::path& path, const std::uint8_t* rgba, int width, int height) {
    std::lock_guard lock(WriteMutex());
    InitCodecs();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return SDL_GetError();
    std::string error;
    const PictureLibrary& img = PictureLibrary::Process();
    if (!img.Loaded())
        error = img.Error();
    else if (img.savePng(surface, path.string().c_str()) != 0)
        error = SDL_GetError();
    SDL_FreeSurface(surface);
    return error;
}

}  // namespace engine::internal
