#pragma once
// Blending a picture onto the frame the way SDL's own software blitter for that pair of pixel
// formats does, to the bit, but in a loop the compiler can vectorise. Used by RenderDevice for
// its kept stretched copies; where SDL on this machine blends differently (Matches() false) SDL
// draws instead.
#include <cstdint>

struct SDL_Rect;
struct SDL_Surface;

namespace engine {

class SoftwareBlend {
public:
    // Source in ABGR8888 (SDL_PIXELFORMAT_RGBA32, how pictures are uploaded), frame in ARGB8888.
    static bool Handles(const SDL_Surface& source, const SDL_Surface& frame);
    // Whether these loops give SDL's pixels here, for every alpha, colour and tint; checked once
    // per process against SDL itself.
    static bool Matches();
    // `area` of `source` onto `frame` at (x, y), cut to `clip` (frame pixels); the tint's
    // channels 0..255, as SDL's colour and alpha modulation.
    static void Blend(const SDL_Surface& source, const SDL_Rect& area, SDL_Surface& frame, int x, int y,
                      const SDL_Rect& clip, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
};

}  // namespace engine
