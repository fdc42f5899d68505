/*
 * Blends random pictures onto random frames once through SDL and once through SoftwareBlend, and
 * requires every pixel of the two frames to be equal. The random surfaces are seeded, so both
 * frames start out identical and a failure can be repeated. The comparison runs only where
 * SoftwareBlend::Matches() holds; a second test checks which pairs of pixel formats the blend
 * accepts.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <random>

#include "engine/render/SoftwareBlend.h"

using engine::SoftwareBlend;

namespace {

// The caller owns the surface and frees it. Pixels are written as one run of w * h values, which
// relies on 32-bit rows having no padding.
SDL_Surface* Noise(int w, int h, Uint32 format, std::uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    std::mt19937 random(seed);
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < w * h; ++i) {
        Uint32 v = random();
        // Plenty of fully clear and fully opaque pixels, which take their own paths.
        if (i % 7 == 0) v &= 0x00ffffffu;
        // Comes after the clearing step, so where both apply, as at index 0 and 35, the pixel ends
        // up opaque. The top byte is alpha in both formats used here.
        if (i % 5 == 0) v |= 0xff000000u;
        p[i] = v;
    }
    return s;
}

struct Case {
    const char* what;
    SDL_Rect area;  // of the 40 x 30 source
    int x, y;
    SDL_Rect clip;
    // Multipliers for colour and alpha, where 255 leaves a channel as it is.
    Uint8 r, g, b, a;
};

const Case CASES[] = {
    {"whole, untinted", {0, 0, 40, 30}, 5, 4, {0, 0, 64, 48}, 255, 255, 255, 255},
    {"part of the source", {7, 3, 20, 21}, 30, 20, {0, 0, 64, 48}, 255, 255, 255, 255},
    {"cut by the clip", {0, 0, 40, 30}, 5, 4, {10, 12, 20, 9}, 255, 255, 255, 255},
    {"past the frame's edge", {0, 0, 40, 30}, 40, 30, {0, 0, 64, 48}, 255, 255, 255, 255},
    {"colour tint", {0, 0, 40, 30}, 5, 4, {0, 0, 64, 48}, 200, 100, 50, 255},
    {"alpha tint, clipped", {2, 2, 30, 20}, 20, 9, {0, 10, 50, 30}, 255, 255, 255, 90},
    {"both tints", {0, 0, 40, 30}, 1, 1, {0, 0, 64, 48}, 17, 240, 128, 201},
    {"all black, see-through", {0, 0, 40, 30}, 1, 1, {0, 0, 64, 48}, 0, 0, 0, 0},
};

TEST(SoftwareBlendTest, BlendsAsSdlDoesWithAreaClipAndTint) {
    if (!SoftwareBlend::Matches()) GTEST_SKIP() << "this SDL blends differently here; SDL draws instead";
    SDL_Surface* source = Noise(40, 30, SDL_PIXELFORMAT_ABGR8888, 1);
    for (const Case& c : CASES) {
        SDL_Surface* sdl = Noise(64, 48, SDL_PIXELFORMAT_ARGB8888, 2);
        SDL_Surface* ours = Noise(64, 48, SDL_PIXELFORMAT_ARGB8888, 2);
        // Tint and mode stay on the shared source surface, so they are set anew for every case.
        // Our blend gets the same values as arguments.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(source, c.r, c.g, c.b);
        SDL_SetSurfaceAlphaMod(source, c.a);
        SDL_SetClipRect(sdl, &c.clip);
        // SDL writes the clipped rect back into this one, so it is a local copy.
        SDL_Rect at{c.x, c.y, c.area.w, c.area.h};
        SDL_Rect area = c.area;
        SDL_BlitSurface(source, &area, sdl, &at);
        SoftwareBlend::Blend(*source, c.area, *ours, c.x, c.y, c.clip, c.r, c.g, c.b, c.a);
        int differing = 0;
        // Covers the whole frame and not just the clip, so a pixel written outside it counts too.
        for (int i = 0; i < 64 * 48; ++i)
            differing += static_cast<Uint32*>(sdl->pixels)[i] != static_cast<Uint32*>(ours->pixels)[i];
        EXPECT_EQ(differing, 0) << c.what;
        SDL_FreeSurface(sdl);
        SDL_FreeSurface(ours);
    }
    SDL_FreeSurface(source);
}

TEST(SoftwareBlendTest, HandlesOnlyPicturesOntoTheFrameFormat) {
    struct Pair {
        Uint32 source, frame;
        bool handled;
    };
    // Only the first pair is accepted: changing either format alone must be enough to refuse.
    const Pair pairs[] = {{SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, true},
                          {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, false},
                          {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888, false}};
    for (const Pair& p : pairs) {
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, p.source);
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, p.frame);
        EXPECT_EQ(SoftwareBlend::Handles(*source, *frame), p.handled);
        SDL_FreeSurface(source);
        SDL_FreeSurface(frame);
    }
}

}  // namespace
