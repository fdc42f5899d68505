/*
 * Turns SDL surfaces and engine images into SDL textures and ties the life of each to its
 * renderer. FromImage wraps its pixels in a surface and goes through FromSurface, which picks one
 * of two uploads: a streaming texture when the renderer is a software one that takes the surface's
 * format, SDL's own conversion otherwise. The first choice sets _readable, without which
 * ReadPixels refuses. The weak pointer to the renderer decides at destruction whether there is
 * still a texture to free.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

// Starts at 1, so a DrawCommand's default textureId of 0 matches no texture. Atomic, so that two
// constructors running at once cannot share an id.
std::atomic<std::uint64_t> nextTextureId{1};

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// What SDL_CreateTextureFromSurface would pick when the renderer takes the format as it is.
bool TakenAsItIs(SDL_Renderer* renderer, const SDL_Surface& surface) {
    // SDL converts colour-keyed and palette surfaces to another format, so for these the surface's
    // own format is no guide.
    if (SDL_HasColorKey(const_cast<SDL_Surface*>(&surface)) || SDL_ISPIXELFORMAT_INDEXED(surface.format->format))
        return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == surface.format->format) return true;
    return false;
}

bool AllOpaque(const SDL_Surface& surface) {
    const SDL_PixelFormat& f = *surface.format;
    if (f.Amask == 0) return true;
    // Alpha in pixels of another size is not examined; "not opaque" is the answer that claims
    // nothing.
    if (f.BytesPerPixel != 4) return false;
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y, row += surface.pitch) {
        const auto* pixel = reinterpret_cast<const Uint32*>(row);
        // ANDs a row's pixels into the alpha mask, so one lower alpha clears a bit. With mask
        // 0xFF000000, a pixel of alpha 0x80 leaves 0x80000000, which differs from the mask, and
        // the scan stops at that row.
        Uint32 all = f.Amask;
        for (int x = 0; x < surface.w; ++x) all &= pixel[x];
        if (all != f.Amask) return false;
    }
    return true;
}

// A streaming texture with the surface's pixels, which the software renderer keeps readable.
SDL_Texture* CreateReadable(SDL_Renderer* renderer, SDL_Surface& surface) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, surface.format->format, SDL_TEXTUREACCESS_STREAMING,
                                             surface.w, surface.h);
    if (texture == nullptr) return nullptr;
    bool locked = SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) == 0;
    int result = SDL_UpdateTexture(texture, nullptr, surface.pixels, surface.pitch);
    if (locked) SDL_UnlockSurface(&surface);
    if (result != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    // SDL_CreateTextureFromSurface carries these modulations over by itself; a texture made by
    // hand needs them copied, or the two upload paths would draw differently.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetSurfaceColorMod(&surface, &r, &g, &b);
    SDL_GetSurfaceAlphaMod(&surface, &a);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    return texture;
}

}  // namespace

Texture::Texture(SDL_Texture* texture, std::weak_ptr<SDL_Renderer> owner, int width, int height)
    : _texture(texture), _owner(std::move(owner)), _width(width), _height(height), _id(nextTextureId++) {}

bool Texture::ReadPixels(const std::function<void(SDL_Surface& pixels)>& use) const {
    if (!_readable || !IsAlive()) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(_texture, nullptr, &pixels, &pitch) != 0) return false;
    Uint32 format = 0;
    SDL_QueryTexture(_texture, &format, nullptr, nullptr, nullptr);
    // The view borrows the locked memory, so neither it nor its pixels may be kept after `use`
    // returns. Freeing it leaves the pixels alone, and the unlock has to come last.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, _width, _height, 0, pitch, format);
    if (view != nullptr) use(*view);
    SDL_FreeSurface(view);
    SDL_UnlockTexture(_texture);
    return view != nullptr;
}

Texture::~Texture() {
    // The locked pointer also keeps the renderer alive until SDL_DestroyTexture has returned.
    if (auto renderer = _owner.lock()) {
        // A frame may still have to draw it.
        if (_device != nullptr) _device->ForgetTexture(_id);
        SDL_DestroyTexture(_texture);
    }
}

bool Texture::BelongsTo(const RenderDevice& device) const {
    auto renderer = _owner.lock();
    return renderer != nullptr && renderer.get() == device.NativeRenderer();
}

std::unique_ptr<Texture> Texture::FromSurface(RenderDevice& device, SDL_Surface* surface) {
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
        Log::Error("Cannot create a texture from an empty picture");
        return nullptr;
    }
    SDL_Renderer* renderer = device.NativeRenderer();
    // A software device keeps the pixels readable, in the same format SDL would have picked.
    const bool readable = IsSoftware(renderer) && TakenAsItIs(renderer, *surface);
    SDL_Texture* texture =
        readable ? CreateReadable(renderer, *surface) : SDL_CreateTextureFromSurface(renderer, surface);
    if (texture == nullptr) {
        Log::Error("Cannot create a " + std::to_string(surface->w) + "x" + std::to_string(surface->h) +
                   " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Texture> result(new Texture(texture, device._renderer, surface->w, surface->h));
    result->_readable = readable;
    result->_device = &device;
    if (readable) {
        bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
        result->_opaque = AllOpaque(*surface);
        if (locked) SDL_UnlockSurface(surface);
    }
    return result;
}

std::unique_ptr<Texture> Texture::FromImage(RenderDevice& device, const Image& image) {
    if (image.IsEmpty()) {
        Log::Error("Cannot create a texture from an empty picture");
        return nullptr;
    }
    // The surface borrows the image's memory without copying, and the upload just reads it, hence
    // the const_cast. Rows are tightly packed: a width of 100 gives a pitch of 400 bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Pixels().data()), image.Width(),
                                           image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(std::string("Cannot wrap a picture for upload: ") + SDL_GetError());
        return nullptr;
    }
    auto texture = FromSurface(device, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace engine
