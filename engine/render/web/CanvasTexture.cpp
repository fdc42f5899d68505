// The web build's Texture: a canvas of the page holding the picture's pixels.
#include <emscripten.h>

#include <atomic>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

// clang-format off
EM_JS(int, pv_texture_create, (const std::uint8_t* rgba, int w, int h), {
    var pv = Module.pvCanvas;
    if (!pv) return 0;
    var canvas = document.createElement("canvas");
    canvas.width = w;
    canvas.height = h;
    var ctx = canvas.getContext("2d");
    // A view of the game's memory, not a copy: putImageData reads it before the call returns.
    var data = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
    ctx.putImageData(data, 0, 0);
    var id = pv.free.length ? pv.free.pop() : pv.textures.length;
    pv.textures[id] = {canvas: canvas, tints: null};
    return id;
});

// A cleared slot is skipped, so a second free cannot push the same id twice and hand one slot to
// two textures. After 5 is freed, the next create gets 5 again.
EM_JS(void, pv_texture_free, (int id), {
    var pv = Module.pvCanvas;
    if (!pv || !pv.textures[id]) return;
    pv.textures[id] = null;
    pv.free.push(id);
});
// clang-format on

namespace engine {
namespace {

// Counts up across all devices, while canvas ids are reused, so it tells apart textures that held
// the same slot in turn.
std::atomic<std::uint64_t> nextTextureId{1};

}  // namespace

Texture::Texture(int canvasId, std::weak_ptr<int> owner, int width, int height)
    : _canvasId(canvasId), _owner(std::move(owner)), _width(width), _height(height), _id(nextTextureId++) {}

Texture::~Texture() {
    // The slot is given back only while the device's token lives; after that the id is simply
    // dropped.
    if (!_owner.expired()) pv_texture_free(_canvasId);
}

bool Texture::BelongsTo(const RenderDevice& device) const {
    auto owner = _owner.lock();
    // An expired owner locks to null, and the null test keeps it from matching a device whose own
    // token is null.
    return owner != nullptr && owner == device._alive;
}

std::unique_ptr<Texture> Texture::FromImage(RenderDevice& device, const Image& image) {
    if (image.IsEmpty()) {
        Log::Error("Cannot create a texture from an empty picture");
        return nullptr;
    }
    int id = pv_texture_create(image.Pixels().data(), image.Width(), image.Height());
    // Zero is what pv_texture_create returns when Module.pvCanvas is missing.
    if (id == 0) {
        Log::Error("Cannot create a " + std::to_string(image.Width()) + "x" + std::to_string(image.Height()) +
                   " texture: the page has no canvas");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Texture>(new Texture(id, device._alive, image.Width(), image.Height()));
}

}  // namespace engine
