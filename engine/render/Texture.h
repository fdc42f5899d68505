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
    // The backend's own operations and state (render/desktop or render/web); what follows is
    // private to both.
#include "TextureMembers.h"
    int _width = 0;
    int _height = 0;
    std::uint64_t _id = 0;
    bool _opaque = false;
};

}  // namespace engine
