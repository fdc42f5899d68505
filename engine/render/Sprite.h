#pragma once
// A sprite asset: a rectangle of a decoded picture with a pivot, a world scale and 9-slice
// borders. Resource sprites are cached by path while anything holds them.
//
// A resource sprite reads only its file's header when it is loaded; the picture is decoded when
// it is first needed (GetImage, or the first GetTexture), and once it is uploaded the texture is
// its one decoded copy (a later GetImage decodes again). So a scene that holds a thousand item
// pictures pays only for those it shows.
//
// Prefetch starts that decode on a worker thread (WorkerPool) ahead of drawing, so that a frame
// that shows many new pictures waits for the slowest of them, not for their sum; whoever needs
// the picture next takes that one decode instead of starting another.
//
// Loading and GetImage may run on any thread; Prefetch, GetTexture, and the release of a sprite
// that has textures, belong on the render thread.
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Image.h"
#include "engine/render/SliceBorders.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderDevice;

struct SpriteDef {
    // Pixels of the picture, origin top-left; an empty rect means the whole picture.
    Rect rect;
    // Fraction of the rect, (0,0) its bottom-left corner as the world sees it (y up).
    Vector2 pivot{0.5f, 0.5f};
    // Picture pixels per world unit.
    float pixelsPerUnit = 100;
    // 9-slice edges in pixels; all zero for a sprite that is not sliced.
    SliceBorders border;
};

class Sprite {
public:
    // A PNG or JPEG below the resource root, by path without extension ("ItemSprites/hat").
    // The same path gives the same sprite while it is held. Null, with an error line naming the
    // path, when the resource is missing or cannot be decoded; failures are not cached.
    static std::shared_ptr<Sprite> LoadResource(std::string_view path);
    // Generated content; not cached. Bad definition values are logged and replaced by defaults.
    static std::shared_ptr<Sprite> FromImage(std::shared_ptr<const Image> image, const SpriteDef& def = {});
    // Forgets cached paths whose sprites have been released; returns how many.
    static int UnloadUnused();
    // For places that draw a picture small (list buttons): a generated copy of `source` whose
    // longer side is at most `maxSide` pixels, stretched with the renderer's own linear filter,
    // with the same world size, pivot and slice borders. A source that small already
    // is given back as it is; the same source and size give the same copy while it is held.
    // Making it leaves no full-size picture decoded in the source. Null, logged, when the source
    // has no picture.
    static std::shared_ptr<Sprite> Thumbnail(const std::shared_ptr<Sprite>& source, int maxSide);
    // The resource path and picture file of every resource sprite held anywhere now, sorted by
    // path: what a check of every picture that loaded data refers to walks.
    struct Resource {
        std::string path;
        std::filesystem::path file;
    };
    static std::vector<Resource> LiveResources();
    // Grows, process-wide, whenever a resource sprite is made or a texture uploaded: a drawer that
    // sees it unchanged since its last frame has no new picture to prefetch.
    static std::uint64_t ChangeCount();

    // The path it was loaded by; empty for generated sprites.
    const std::string& ResourcePath() const { return _resourcePath; }
    // The decoded picture; null (logged once) when the file no longer decodes.
    std::shared_ptr<const Image> GetImage() const;
    const Rect& PixelRect() const { return _def.rect; }
    Vector2 Pivot() const { return _def.pivot; }
    // The pivot as a fraction from the top-left corner, as RenderDevice::DrawTexture takes it.
    Vector2 ScreenPivot() const { return {_def.pivot.x, 1 - _def.pivot.y}; }
    float PixelsPerUnit() const { return _def.pixelsPerUnit; }
    const SliceBorders& Border() const { return _def.border; }
    Vector2 PixelSize() const { return _def.rect.Size(); }
    // Size in world units: pixels / pixels per unit.
    Vector2 WorldSize() const { return _def.rect.Size() / _def.pixelsPerUnit; }

    // The picture uploaded to `device`, made on first use; draw it with PixelRect() as source.
    // Null (logged once) when the upload fails.
    Texture* GetTexture(RenderDevice& device);
    // Starts decoding the picture on a worker when `device` will need it and nothing has decoded
    // it yet; does nothing for generated sprites, uploaded ones and decodes already under way.
    // True when it started one.
    bool Prefetch(const RenderDevice& device);
    // Forgets a prefetched decode that nobody has taken, so that a picture a frame did not draw
    // after all holds no memory; a decode still running finishes and is thrown away.
    void DropPrefetch();

private:
    struct DeviceTexture {
        std::uint64_t deviceId = 0;
        std::unique_ptr<Texture> texture;
    };

    Sprite(std::string resourcePath, std::filesystem::path file, std::shared_ptr<const Image> image,
           const SpriteDef& def);
    // Decodes (or takes the prefetched decode) under _imageMutex.
    std::shared_ptr<const Image> DecodeLocked() const;
    bool HasTextureOn(const RenderDevice& device) const;
    // The picture as held, or decoded afresh without keeping it.
    std::optional<Image> PictureCopy() const;

    std::string _resourcePath;
    std::filesystem::path _file;  // decoded from on demand; empty for generated sprites
    mutable std::mutex _imageMutex;
    mutable std::shared_ptr<const Image> _image;  // null until decoded, and again once uploaded
    // A decode running on the pool; taken into _image by the first that needs the picture.
    mutable std::shared_future<std::shared_ptr<const Image>> _decoding;
    mutable bool _decodeFailed = false;
    SpriteDef _def;
    std::vector<DeviceTexture> _textures;
};

}  // namespace engine
