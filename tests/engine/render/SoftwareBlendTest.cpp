/*
 * Compares SoftwareBlend with SDL's own blitter, pixel for pixel. Noise builds repeatable random
 * surfaces, so two frames made from one seed start out identical. One frame is then blended by SDL
 * and the other by SoftwareBlend, with the same area, position, clip and tint, and no pixel may
 * differ. A last test checks which pairs of pixel formats SoftwareBlend accepts.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <random>

#include "engine/render/SoftwareBlend.h"

using engine::SoftwareBlend;

namespace {

SDL_Surface* Noise(int w, int h, Uint32 format, std::uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    std::mt19937 random(seed);
    // Pixels are indexed as one run, which works because a row of 32-bit pixels needs no padding.
    // The top byte is alpha in both formats the tests pass, so the masks below suit either.
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < w * h; ++i) {
        Uint32 v = random();
        // Plenty of fully clear and fully opaque pixels, which take their own paths.
        if (i % 7 == 0) v &= 0x00ffffffu;
        // Applied after the clearing, so a pixel that meets both conditions, such as number 35,
        // ends up opaque.
        if (i % 5 == 0) v |= 0xff000000u;
        p[i] = v;
    }
    return s;
}

// The position and the clip are in frame coordinates, and the last four values are the tint's
// colour and alpha.
struct Case {
    const char* what;
    SDL_Rect area;  // of the 40 x 30 source
    int x, y;
    SDL_Rect clip;
    Uint8 r, g, b, a;
};

// The frame is 64 x 48. In the case cut by the clip, the source lands on x 5 to 44 and y 4 to 33,
// so the 20 x 9 clip shows it from source pixel (5, 8) on. In the case past the frame's edge, 24 x
// 18 pixels remain.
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
    // Matches() is the engine's own check against SDL, made with the rows this machine uses; a fault
    // in them would turn it off and hand the drawing back to SDL unseen, so here it must hold.
    ASSERT_TRUE(SoftwareBlend::Matches()) << "the blend rows differ from SDL's blitter on this machine";
    SDL_Surface* source = Noise(40, 30, SDL_PIXELFORMAT_ABGR8888, 1);
    for (const Case& c : CASES) {
        SDL_Surface* sdl = Noise(64, 48, SDL_PIXELFORMAT_ARGB8888, 2);
        SDL_Surface* ours = Noise(64, 48, SDL_PIXELFORMAT_ARGB8888, 2);
        // SDL reads the blend mode and tint from the source surface, where they persist, so they
        // are set again for each case. SoftwareBlend gets the tint as arguments.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(source, c.r, c.g, c.b);
        SDL_SetSurfaceAlphaMod(source, c.a);
        SDL_SetClipRect(sdl, &c.clip);
        // SDL writes the clipped rectangle back into the destination rectangle, so it gets a local
        // one.
        SDL_Rect at{c.x, c.y, c.area.w, c.area.h};
        SDL_Rect area = c.area;
        SDL_BlitSurface(source, &area, sdl, &at);
        SoftwareBlend::Blend(*source, c.area, *ours, c.x, c.y, c.clip, c.r, c.g, c.b, c.a);
        int differing = 0;
        // Covers the whole frame, so a pixel written outside the clip is counted as well.
        for (int i = 0; i < 64 * 48; ++i)
            differing += static_cast<Uint32*>(sdl->pixels)[i] != static_cast<Uint32*>(ours->pixels)[i];
        EXPECT_EQ(differing, 0) << c.what;
        SDL_FreeSurface(sdl);
        SDL_FreeSurface(ours);
    }
    SDL_FreeSurface(source);
}

TEST(SoftwareBlendTest, BlendsRunsOfClearOpaqueAndMixedPixelsAsSdlDoes) {
    ASSERT_TRUE(SoftwareBlend::Matches()) << "the blend rows differ from SDL's blitter on this machine";
    // Eight pixels are blended at a time, and eight wholly clear or wholly opaque ones are skipped
    // or copied: runs that fill such groups, that straddle them and a row that ends mid-group.
    constexpr int W = 37, H = 4;
    SDL_Surface* source = Noise(W, H, SDL_PIXELFORMAT_ABGR8888, 3);
    auto* p = static_cast<Uint32*>(source->pixels);
    for (int x = 0; x < W; ++x) {
        p[x] &= 0x00ffffffu;                                      // all clear
        p[W + x] |= 0xff000000u;                                  // all opaque
        // Row 2 starts with a clear group and then an opaque one, and the rest stays noise.
        if (x < 16) p[2 * W + x] = (p[2 * W + x] & 0x00ffffffu) | (x < 8 ? 0u : 0xff000000u);
        // Columns 5 to 20 fill the group 8 to 15 and only part of the groups on either side.
        if (x >= 5 && x < 21) p[3 * W + x] |= 0xff000000u;        // opaque across a group's edge
    }
    const Uint8 tints[][4] = {{255, 255, 255, 255}, {30, 160, 255, 255}, {255, 255, 255, 1}, {77, 0, 200, 254}};
    for (const auto& t : tints) {
        // The frame is three pixels wider than the source. Drawn at x = 2, the source covers
        // columns 2 to 38, so columns 0, 1 and 39 must stay untouched.
        SDL_Surface* sdl = Noise(W + 3, H, SDL_PIXELFORMAT_ARGB8888, 4);
        SDL_Surface* ours = Noise(W + 3, H, SDL_PIXELFORMAT_ARGB8888, 4);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(source, t[0], t[1], t[2]);
        SDL_SetSurfaceAlphaMod(source, t[3]);
        SDL_Rect at{2, 0, W, H};
        SDL_BlitSurface(source, nullptr, sdl, &at);
        SoftwareBlend::Blend(*source, {0, 0, W, H}, *ours, 2, 0, {0, 0, W + 3, H}, t[0], t[1], t[2], t[3]);
        int differing = 0;
        for (int i = 0; i < (W + 3) * H; ++i)
            differing += static_cast<Uint32*>(sdl->pixels)[i] != static_cast<Uint32*>(ours->pixels)[i];
        EXPECT_EQ(differing, 0) << "tint " << int(t[0]) << "," << int(t[1]) << "," << int(t[2]) << "," << int(t[3]);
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
    // The second and third rows each change one side of the accepted pair, so both the source and
    // the frame format must be checked.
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
