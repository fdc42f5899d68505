#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <mutex>
#include <map>
#include <unordered_map>

#include "engine/core/LogText.h"
#include "engine/core/WorkerPool.h"
#include "engine/log/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/internal/ImageCodec.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct SpriteCache {
    std::mutex mutex;
    // Keyed by root and path, so that a moved resource root never serves an old picture.
    std::unordered_map<std::string, std::weak_ptr<Sprite>> entries;
};

std::atomic<std::uint64_t> changes{0};

SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

std::string CacheKey(std::string_view path) {
    return (Resources::Root() / std::filesystem::path(path)).lexically_normal().generic_string();
}

// Fits a definition to a picture of the given size; `name` names the sprite in error lines.
SpriteDef Checked(int width, int height, SpriteDef def, std::string_view name) {
    const Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    Rect r = def.rect;
    if (r.width != 0 || r.height != 0) {
        float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
        float x1 = std::min(r.XMax(), whole.width), y1 = std::min(r.YMax(), whole.height);
        bool finite = std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
        if (!finite || x1 <= x0 || y1 <= y0) {
            Log::Error("Sprite '" + LogText::Quote(name) +
                       "': rect lies outside its picture, using the whole picture");
            r = whole;
        } else {
            r = {std::round(x0), std::round(y0), std::round(x1) - std::round(x0),
                 std::round(y1) - std::round(y0)};
        }
    } else {
        r = whole;
    }
    def.rect = r;
    if (!std::isfinite(def.pixelsPerUnit) || def.pixelsPerUnit <= 0) {
        Log::Error("Sprite '" + LogText::Quote(name) + "': pixels per unit must be above 0, using 100");
        def.pixelsPerUnit = 100;
    }
    if (!std::isfinite(def.pivot.x) || !std::isfinite(def.pivot.y)) def.pivot = {0.5f, 0.5f};
    auto edge = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
    def.border = {edge(def.border.left), edge(def.border.top), edge(def.border.right),
                  edge(def.border.bottom)};
    return def;
}

// The rect of `source` stretched to w × h with the linear filter the software renderer stretches
// sprites with, so that a thumbnail drawn at its own size looks as the full picture drawn at that
// size did. Empty, with the reason in `error`, when the codec cannot do it.
std::optional<Image> LinearScaled(const Image& source, const Rect& rect, int w, int h, std::string& error) {
    internal::DecodedPixels out;
    out.width = w;
    out.height = h;
    if (!internal::ScaleLinear(source.Pixels().data(), source.Width(), source.Height(), static_cast<int>(rect.x),
                               static_cast<int>(rect.y), static_cast<int>(rect.width), static_cast<int>(rect.height),
                               out, error))
        return std::nullopt;
    Image image(w, h);
    image.Pixels() = std::move(out.rgba);
    return image;
}

struct ThumbnailCache {
    struct Entry {
        std::weak_ptr<Sprite> source;  // tells a new sprite at a reused address from the old one
        std::weak_ptr<Sprite> thumbnail;
    };
    std::mutex mutex;
    std::map<std::pair<const Sprite*, int>, Entry> entries;
};

ThumbnailCache& Thumbnails() {
    static ThumbnailCache cache;
    return cache;
}

// A resource sprite's picture from its file: what the main thread and the pool's workers both run.
// A resource sprite spans its whole picture, as its header gave it, so a picture of another size
// is refused. Null, logged, when the file does not decode.
std::shared_ptr<const Image> DecodeFile(const std::string& resourcePath, const std::filesystem::path& file,
                                        const Rect& rect) {
    std::optional<Image> image = Image::FromFile(file);
    if (image && (static_cast<float>(image->Width()) != rect.width ||
                  static_cast<float>(image->Height()) != rect.height)) {
        Log::Error("Sprite '" + resourcePath + " (" + file.string() + ")': the picture changed size since it was loaded");
        image.reset();
    }
    if (!image) return nullptr;
    return std::make_shared<const Image>(std::move(*image));
}

}  // namespace

Sprite::Sprite(std::string resourcePath, std::filesystem::path file, std::shared_ptr<const Image> image,
               const SpriteDef& def)
    : _resourcePath(std::move(resourcePath)), _file(std::move(file)), _image(std::move(image)), _def(def) {}

std::shared_ptr<Sprite> Sprite::FromImage(std::shared_ptr<const Image> image, const SpriteDef& def) {
    if (image == nullptr || image->IsEmpty()) {
        Log::Error("Sprite: cannot make a sprite without a picture");
        return nullptr;
    }
    SpriteDef checked = Checked(image->Width(), image->Height(), def, "(generated)");
    return std::shared_ptr<Sprite>(new Sprite({}, {}, std::move(image), checked));
}

std::shared_ptr<Sprite> Sprite::LoadResource(std::string_view path) {
    SpriteCache& cache = Cache();
    const std::string key = CacheKey(path);
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.entries.find(key); it != cache.entries.end())
            if (auto sprite = it->second.lock()) return sprite;
    }

    // Read outside the lock, so that a large picture loading elsewhere does not hold up hits.
    auto file = Resources::Find(path);
    if (!file) {
        Log::Error("Sprite resource not found: '" + LogText::Quote(path) + "'");
        return nullptr;
    }
    auto size = Image::ReadFileSize(*file, std::string(path) + " (" + file->string() + ")");
    if (!size) return nullptr;
    SpriteDef def = Checked(size->width, size->height, {}, path);
    auto sprite = std::shared_ptr<Sprite>(new Sprite(std::string(path), *file, nullptr, def));

    std::lock_guard lock(cache.mutex);
    auto& slot = cache.entries[key];
    // Another thread may have loaded the same path meanwhile: everyone gets the first one.
    if (auto existing = slot.lock()) return existing;
    slot = sprite;
    ++changes;
    return sprite;
}

std::uint64_t Sprite::ChangeCount() { return changes.load(); }

int Sprite::UnloadUnused() {
    SpriteCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    return static_cast<int>(
        std::erase_if(cache.entries, [](const auto& entry) { return entry.second.expired(); }));
}

std::vector<Sprite::Resource> Sprite::LiveResources() {
    std::vector<Resource> live;
    {
        SpriteCache& cache = Cache();
        std::lock_guard lock(cache.mutex);
        for (const auto& entry : cache.entries)
            if (auto sprite = entry.second.lock()) live.push_back({sprite->_resourcePath, sprite->_file});
    }
    std::sort(live.begin(), live.end(), [](const Resource& a, const Resource& b) { return a.path < b.path; });
    return live;
}

std::shared_ptr<Sprite> Sprite::Thumbnail(const std::shared_ptr<Sprite>& source, int maxSide) {
    if (!source) return nullptr;
    const Rect& rect = source->PixelRect();
    const float longer = std::max(rect.width, rect.height);
    if (maxSide <= 0 || longer <= static_cast<float>(maxSide)) return source;

    ThumbnailCache& cache = Thumbnails();
    const auto key = std::make_pair(static_cast<const Sprite*>(source.get()), maxSide);
    {
        std::lock_guard lock(cache.mutex);
        std::erase_if(cache.entries, [](const auto& e) { return e.second.thumbnail.expired(); });
        if (auto it = cache.entries.find(key); it != cache.entries.end())
            if (it->second.source.lock() == source)
                if (auto thumbnail = it->second.thumbnail.lock()) return thumbnail;
    }

    std::optional<Image> picture = source->PictureCopy();
    if (!picture) {
        Log::Error("Sprite '" + (source->_resourcePath.empty() ? std::string("(generated)") : source->_resourcePath) +
                   "': no picture to make a thumbnail of");
        return nullptr;
    }
    const float scale = static_cast<float>(maxSide) / longer;
    const int w = std::max(1, static_cast<int>(std::lround(rect.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(rect.height * scale)));
    SpriteDef def;
    def.pivot = source->Pivot();
    // Fewer pixels over the same world size.
    def.pixelsPerUnit = source->PixelsPerUnit() * static_cast<float>(w) / rect.width;
    const SliceBorders& b = source->Border();
    def.border = {b.left * scale, b.top * scale, b.right * scale, b.bottom * scale};
    std::string error;
    std::optional<Image> scaled = LinearScaled(*picture, rect, w, h, error);
    if (!scaled) {
        Log::Error("Sprite: cannot scale a picture for a thumbnail: " + error);
        return source;
    }
    auto thumbnail = FromImage(std::make_shared<const Image>(std::move(*scaled)), def);

    std::lock_guard lock(cache.mutex);
    auto& entry = cache.entries[key];
    if (entry.source.lock() == source)
        if (auto existing = entry.thumbnail.lock()) return existing;  // made meanwhile elsewhere
    entry = {source, thumbnail};
    return thumbnail;
}

std::optional<Image> Sprite::PictureCopy() const {
    std::lock_guard lock(_imageMutex);
    if (_image) return *_image;
    if (_decoding.valid()) {
        // Prefetched for drawing: keep it for the texture it was started for.
        if (std::shared_ptr<const Image> image = DecodeLocked()) return *image;
        return std::nullopt;
    }
    if (_decodeFailed || _file.empty()) return std::nullopt;
    std::shared_ptr<const Image> image = DecodeFile(_resourcePath, _file, _def.rect);
    if (!image) {
        _decodeFailed = true;
        return std::nullopt;
    }
    return *image;
}

std::shared_ptr<const Image> Sprite::GetImage() const {
    std::lock_guard lock(_imageMutex);
    return DecodeLocked();
}

std::shared_ptr<const Image> Sprite::DecodeLocked() const {
    if (_image || _decodeFailed) return _image;
    if (_decoding.valid()) {
        auto decoding = std::move(_decoding);
        _decoding = {};
        _image = decoding.get();
    } else if (!_file.empty()) {
        _image = DecodeFile(_resourcePath, _file, _def.rect);
    } else {
        return nullptr;
    }
    if (!_image) _decodeFailed = true;  // logged once; the sprite draws nothing
    return _image;
}

bool Sprite::HasTextureOn(const RenderDevice& device) const {
    return std::any_of(_textures.begin(), _textures.end(), [&](const DeviceTexture& t) {
        return t.deviceId == device.Id() && (t.texture == nullptr || t.texture->IsAlive());
    });
}

bool Sprite::Prefetch(const RenderDevice& device) {
    if (_file.empty() || HasTextureOn(device)) return false;
    std::lock_guard lock(_imageMutex);
    if (_image || _decodeFailed || _decoding.valid()) return false;
    auto promise = std::make_shared<std::promise<std::shared_ptr<const Image>>>();
    _decoding = promise->get_future().share();
    internal::PrepareForThreads();
    // The job holds copies and the promise, never the sprite, which may be released meanwhile.
    WorkerPool::Run([promise, path = _resourcePath, file = _file, rect = _def.rect] {
        try {
            promise->set_value(DecodeFile(path, file, rect));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return true;
}

void Sprite::DropPrefetch() {
    std::lock_guard lock(_imageMutex);
    _decoding = {};
}

Texture* Sprite::GetTexture(RenderDevice& device) {
    // Textures of devices that have gone are dead weight.
    std::erase_if(_textures,
                  [](const DeviceTexture& t) { return t.texture != nullptr && !t.texture->IsAlive(); });
    for (auto& t : _textures)
        if (t.deviceId == device.Id()) return t.texture.get();
    std::unique_ptr<Texture> texture;
    {
        std::lock_guard lock(_imageMutex);
        if (std::shared_ptr<const Image> image = DecodeLocked()) texture = Texture::FromImage(device, *image);
        // The texture is the one copy to keep; the file can give the picture again.
        if (texture && !_file.empty()) _image.reset();
    }
    if (texture == nullptr) {
        Log::Error("Sprite '" + (_resourcePath.empty() ? std::string("(generated)") : _resourcePath) +
                   "': cannot upload its picture");
    }
    ++changes;
    // A failed upload is remembered too, so that it is not retried and logged every frame.
    _textures.push_back({device.Id(), std::move(texture)});
    return _textures.back().texture.get();
}

}  // namespace engine
