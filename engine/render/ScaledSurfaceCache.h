#pragma once
// Pictures already stretched to the size they are drawn at, for the software renderer: a steady
// frame then only blends them instead of stretching every sprite again. Render thread only.
//
// An entry is one texture's source rect stretched to a destination size, kept whole or, for a
// picture that hangs over the frame's edge, only the part inside the frame. Entries are freed
// least recently used first once the byte budget is exceeded, and when unused for a while.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

struct SDL_Surface;

namespace engine {

class ScaledSurfaceCache {
public:
    struct Key {
        std::uint64_t texture = 0;  // Texture::Id(), never reused
        int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;  // texture pixels
        int width = 0, height = 0;  // the stretched size, pixels
        // The kept part of the stretched picture, pixels from its top-left corner.
        int cropX = 0, cropY = 0, cropWidth = 0, cropHeight = 0;
        bool flipX = false, flipY = false;  // mirrored after stretching
        // Kept in the frame's own pixel format for an opaque copy.
        bool converted = false;
        bool operator==(const Key&) const = default;
    };

    // Entries unused for this many frames are freed.
    static constexpr std::uint64_t KEEP_FRAMES = 300;

    explicit ScaledSurfaceCache(std::size_t byteBudget);
    ~ScaledSurfaceCache();
    ScaledSurfaceCache(const ScaledSurfaceCache&) = delete;
    ScaledSurfaceCache& operator=(const ScaledSurfaceCache&) = delete;

    // The entry for `key`, made by `make` when missing (which hands over a surface or null).
    // Valid until the next Find or EndFrame. Null when `make` gives null.
    SDL_Surface* Find(const Key& key, const std::function<SDL_Surface*()>& make);
    // Frees what has not been used for KEEP_FRAMES frames.
    void EndFrame(std::uint64_t frame);
    void Clear();

    std::size_t Count() const { return _map.size(); }
    std::size_t Bytes() const { return _bytes; }
    std::size_t Budget() const { return _budget; }
    // Entries made since the cache was created: a steady frame adds none.
    std::uint64_t Made() const { return _made; }

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        SDL_Surface* surface = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    using Order = std::list<Entry>;  // most recently used first

    void Drop(Order::iterator it);
    void TrimTo(std::size_t budget);

    std::size_t _budget;
    std::size_t _bytes = 0;
    std::uint64_t _frame = 0;
    std::uint64_t _made = 0;
    Order _order;
    std::unordered_map<Key, Order::iterator, KeyHash> _map;
};

}  // namespace engine
