#include "engine/render/internal/SurfaceMemory.h"

#include <SDL2/SDL.h>
#include <sys/mman.h>

#include <cstdlib>

namespace engine::internal {
namespace {

// Memory of a surface as large as a picture stretched over much of the frame comes straight from
// the system in huge pages where it allows them: a page fault, and the kernel's bookkeeping with
// it, for each 2 MiB instead of each 4 KiB, which cost more than writing the pixels.
constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

struct Block {
    void* base = nullptr;
    std::size_t length = 0;  // mapped; 0 when from malloc
};

Block Allocate(std::size_t size, bool zeroed) {
    if (size >= 2 * HUGE_PAGE) {
        const std::size_t length = (size + 2 * HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
        void* base = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base != MAP_FAILED) {
            const auto start = (reinterpret_cast<std::uintptr_t>(base) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
            ::madvise(reinterpret_cast<void*>(start), size & ~(HUGE_PAGE - 1), MADV_HUGEPAGE);
            return {base, length};
        }
    }
    return {zeroed ? std::calloc(size, 1) : std::malloc(size), 0};
}

void Release(Block* block) {
    if (block->length != 0)
        ::munmap(block->base, block->length);
    else
        std::free(block->base);
    delete block;
}

}  // namespace

SDL_Surface* CreateOwnSurface(int width, int height, std::uint32_t format, bool zeroed) {
    constexpr std::uintptr_t ALIGN = 64;
    if (width <= 0 || height <= 0 || SDL_BYTESPERPIXEL(format) != 4) {
        SDL_SetError("CreateOwnSurface: a %dx%d surface of 4 bytes a pixel cannot be made", width, height);
        return nullptr;
    }
    const std::size_t pitch = static_cast<std::size_t>(width) * 4;
    const std::size_t size = pitch * static_cast<std::size_t>(height);
    auto* block = new Block(Allocate(size + ALIGN, zeroed));
    if (block->base == nullptr) {
        delete block;
        SDL_OutOfMemory();
        return nullptr;
    }
    // A mapping starts at a huge page boundary.
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(block->base);
    const std::uintptr_t start = block->length != 0 ? (base + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1)
                                                    : (base + ALIGN - 1) & ~(ALIGN - 1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(reinterpret_cast<void*>(start), width, height, 32,
                                                              static_cast<int>(pitch), format);
    if (surface == nullptr) {
        Release(block);
        return nullptr;
    }
    surface->userdata = block;
    return surface;
}

void FreeOwnSurface(SDL_Surface* surface) {
    if (surface == nullptr) return;
    auto* block = static_cast<Block*>(surface->userdata);
    SDL_FreeSurface(surface);
    if (block != nullptr) Release(block);
}

}  // namespace engine::internal
