/*
 * Uploads pictures as SDL textures and ties each one to the renderer it was made with. FromFile
 * and FromBytes decode to an Image, FromImage wraps its pixels in a surface, and FromSurface does
 * the upload they end in. A Texture holds its renderer only weakly, so it may outlive the device.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Texture::Texture(SDL_Texture* texture, std::weak_ptr<SDL_Renderer> owner, int width, int height)
    : _texture(texture), _owner(std::move(owner)), _width(width), _height(height) {}

// SDL destroys a renderer's textures together with it, so once the owner has expired the handle is
// already gone and must not be freed again.
Texture::~Texture() {
    if (auto renderer = _owner.lock()) SDL_DestroyTexture(_texture);
}

bool Texture::BelongsTo(const RenderDevice& device) const {
    auto renderer = _owner.lock();
    return renderer != nullptr && renderer.get() == device.NativeRenderer();
}

// The surface stays the caller's: its pixels are copied into the texture, and FromImage and
// TextRenderer::Render free it right after the call.
std::unique_ptr<Texture> Texture::FromSurface(RenderDevice& device, SDL_Surface* surface) {
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
        Log::Error("Cannot create a texture from an empty picture");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(device.NativeRenderer(), surface);
    if (texture == nullptr) {
        Log::Error("Cannot create a " + std::to_string(surface->w) + "x" + std::to_string(surface->h) +
                   " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::unique_ptr<Texture>(new Texture(texture, device._renderer, surface->w, surface->h));
}

std::unique_ptr<Texture> Texture::FromImage(RenderDevice& device, const Image& image) {
    if (image.IsEmpty()) {
        Log::Error("Cannot create a texture from an empty picture");
        return nullptr;
    }
    // The surface borrows the Image's pixels, with rows of width * 4 bytes. Freeing it leaves them
    // alone, and the const_cast holds because the upload only reads.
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

std::unique_ptr<Texture> Texture::FromFile(RenderDevice& device, const std::filesystem::path& path) {
    auto image = Image::FromFile(path);
    return image ? FromImage(device, *image) : nullptr;
}

std::unique_ptr<Texture> Texture::FromBytes(RenderDevice& device, std::span<const std::uint8_t> bytes,
                                            std::string_view sourceName) {
    auto image = Image::Decode(bytes, sourceName);
    return image ? FromImage(device, *image) : nullptr;
}

}  // namespace engine
