// The per-thread pool behind Routine::promise_type's frame allocation.
//
// Frames are rounded up to a multiple of 64 bytes; each size class keeps the frames freed on
// this thread, up to a byte budget, for the next routine of that size made here. A frame made on
// one thread and freed on another joins the freeing thread's pool. Larger frames, and every frame
// under AddressSanitizer (which must see each free to find uses after it), go to the heap.
#include <array>
#include <cstddef>
#include <new>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

constexpr std::size_t GRAIN = 64;
constexpr std::size_t CLASSES = 16;                  // frames up to 1 KiB
constexpr std::size_t BUDGET_BYTES = 4u << 20;       // kept per class and thread

struct FramePool {
    std::array<std::vector<void*>, CLASSES> free;
    ~FramePool();
};

// Trivially destructible, so it can still be read after the pool's own destructor ran (frames
// freed by static destructors at exit then go straight to the heap).
thread_local bool poolAlive = false;
thread_local FramePool pool;

FramePool::~FramePool() {
    poolAlive = false;
    for (auto& frames : free)
        for (void* frame : frames) ::operator delete(frame);
}

std::size_t ClassOf(std::size_t size) { return (size + GRAIN - 1) / GRAIN - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!POOLED || c >= CLASSES) return ::operator new(size);
    FramePool& p = pool;  // constructed on first use in this thread
    poolAlive = true;
    if (!p.free[c].empty()) {
        void* frame = p.free[c].back();
        p.free[c].pop_back();
        return frame;
    }
    return ::operator new((c + 1) * GRAIN);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!POOLED || c >= CLASSES) return ::operator delete(frame);
    if (poolAlive) {
        std::vector<void*>& frames = pool.free[c];
        if (frames.size() * (c + 1) * GRAIN < BUDGET_BYTES) {
            try {
                frames.push_back(frame);
                return;
            } catch (const std::bad_alloc&) {
                // No room to keep it: give it back instead.
            }
        }
    }
    ::operator delete(frame);
}

}  // namespace engine
