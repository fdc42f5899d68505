// Textures from files and encoded bytes: decoded to an Image, then uploaded by the backend's
// FromImage; the same for the SDL and the canvas builds.
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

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
