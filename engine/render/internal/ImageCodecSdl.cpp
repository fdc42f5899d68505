#include "engine/render/internal/ImageCodec.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <mutex>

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

}  // namespace

bool DecodeImage(std::span<const std::uint8_t> bytes, bool png, DecodedPixels& out, std::string& error) {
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
