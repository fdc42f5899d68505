/*
 * Keeps finished surfaces under their full key and calls the caller's function to make one on a
 * miss. A list in order of last use owns the entries, and a map points into it, so the back of the
 * list is always the first to go. Entries leave when a new one needs room in the byte budget, or
 * when EndFrame finds them unused for too long. The cache owns what Find returns, and a later
 * Find, EndFrame or Clear may free it.
 */
#include "engine/render/ScaledSurfaceCache.h"

#include <SDL2/SDL.h>

#include "engine/render/internal/SurfaceMemory.h"

namespace engine {

std::size_t ScaledSurfaceCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.texture);
    for (int v : {k.sourceX, k.sourceY, k.sourceWidth, k.sourceHeight, k.width, k.height, k.cropX, k.cropY,
                  k.cropWidth, k.cropHeight, k.flipX ? 1 : 0, k.flipY ? 1 : 0, k.converted ? 1 : 0})
        h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

ScaledSurfaceCache::ScaledSurfaceCache(std::size_t byteBudget) : _budget(byteBudget) {}

ScaledSurfaceCache::~ScaledSurfaceCache() {
    Clear();
}

SDL_Surface* ScaledSurfaceCache::Find(const Key& key, const std::function<SDL_Surface*()>& make) {
    if (auto found = _map.find(key); found != _map.end()) {
        // Splicing relinks the node in place, so the iterator held in the map stays valid.
        _order.splice(_order.begin(), _order, found->second);
        found->second->lastUsedFrame = _frame;
        return found->second->surface;
    }
    SDL_Surface* surface = make();
    // A failed make leaves no entry, so the next Find with this key tries again.
    if (surface == nullptr) return nullptr;
    ++_made;
    const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    // Room first, so the new entry is never the one evicted; one bigger than the budget lives
    // alone until the next entry.
    TrimTo(bytes >= _budget ? 0 : _budget - bytes);
    _order.push_front(Entry{key, surface, bytes, _frame});
    _map.emplace(key, _order.begin());
    _bytes += bytes;
    return surface;
}

void ScaledSurfaceCache::EndFrame(std::uint64_t frame) {
    _frame = frame;
    while (!_order.empty() && _order.back().lastUsedFrame + KEEP_FRAMES < frame) Drop(std::prev(_order.end()));
}

void ScaledSurfaceCache::Clear() {
    while (!_order.empty()) Drop(_order.begin());
}

void ScaledSurfaceCache::Drop(Order::iterator it) {
    internal::FreeOwnSurface(it->surface);
    _bytes -= it->bytes;
    // The key is read from the list entry, so that entry is erased last.
    _map.erase(it->key);
    _order.erase(it);
}

void ScaledSurfaceCache::TrimTo(std::size_t budget) {
    while (!_order.empty() && _bytes > budget) Drop(std::prev(_order.end()));
}

}  // namespace engine
