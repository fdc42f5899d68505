#pragma once
// SDL surfaces over memory of our own, for the software renderer's frame and its kept stretched
// copies. SDL clears every surface it allocates; a picture that is then written whole, or a frame
// of which only the drawn part should ever be touched, needs no clearing.
#include <cstdint>

struct SDL_Surface;

namespace engine::internal {

// A surface `width` × `height` in `format` (32 bits a pixel), rows `width` × 4 bytes apart.
// `zeroed`: fresh zero pages, mapped as they are first written; else uncleared memory that the
// caller writes whole before anything reads it. Null with SDL's error set when it cannot be made.
SDL_Surface* CreateOwnSurface(int width, int height, std::uint32_t format, bool zeroed);
// Frees a surface from CreateOwnSurface and its memory, or one SDL made with memory of its own;
// null is ignored.
void FreeOwnSurface(SDL_Surface* surface);

}  // namespace engine::internal
