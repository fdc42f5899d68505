#pragma once
// A picture uploaded to one render device. Textures are made and used on the render thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Image;
class RenderDevice;

class Texture {
public:
    // Each gives null and logs an error when the picture cannot be decoded or uploaded.
    static std::unique_ptr<Texture> FromImage(RenderDevice& device, const Image& image);
    // PNG or JPEG.
    static std::unique_ptr<Texture> FromFile(RenderDevice& device, const std::filesystem::path& path);
    static std::unique_ptr<Texture> FromBytes(RenderDevice& device, std::span<const std::uint8_t> bytes,
                                              std::string_view sourceName);
#ifndef __EMSCRIPTEN__
    // Any SDL surface; the surface stays the caller's.
    static std::unique_ptr<Texture> FromSurface(RenderDevice& device, SDL_Surface* surface);
#endif

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // False once its device is gone; such a texture draws nothing and frees nothing.
    bool IsAlive() const { return !_owner.expired(); }
    bool BelongsTo(const RenderDevice& device) const;
    // Unique for the process, never reused: keys per-texture caches.
    std::uint64_t Id() const { return _id; }
    // Every pixel fully opaque. Only known on software devices; false where unknown.
    bool IsOpaque() const { return _opaque; }
#ifdef __EMSCRIPTEN__
    // The page's picture (a canvas) this texture draws; engine/render/web.
    int CanvasId() const { return _canvasId; }

private:
    Texture(int canvasId, std::weak_ptr<int> owner, int width, int height);

    int _canvasId = 0;
    std::weak_ptr<int> _owner;  // the device's liveness token
#else
    SDL_Texture* Native() const { return _texture; }

private:
    friend class RenderDevice;

    Texture(SDL_Texture* texture, std::weak_ptr<SDL_Renderer> owner, int width, int height);
    // On a software device the pixels stay readable (a streaming texture), so that the device
    // can keep stretched copies. Hands the pixels to `use` while they are locked; false when
    // they cannot be read.
    bool ReadPixels(const std::function<void(SDL_Surface& pixels)>& use) const;

    SDL_Texture* _texture = nullptr;
    // The renderer frees its textures itself when it goes, so a texture that outlives it must not.
    std::weak_ptr<SDL_Renderer> _owner;
    // Told when the texture goes, while _owner is alive.
    RenderDevice* _device = nullptr;
    bool _readable = false;
#endif
    int _width = 0;
    int _height = 0;
    std::uint64_t _id = 0;
    bool _opaque = false;
};

}  // namespace engine
