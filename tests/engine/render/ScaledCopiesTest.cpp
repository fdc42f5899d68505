// Stretched copies kept by a software device must give exactly the pixels SDL draws without them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>

#include "TestPictures.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScaledSurfaceCache.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Image;
using engine::Rect;
using engine::RenderDevice;
using engine::Texture;

namespace {

// Frame size of the devices under test. The rectangles in DRAWS are chosen against it: one at x =
// 70 that is 50 wide ends at 120, past the right edge at 96.
constexpr int W = 96, H = 80;

// Soft edges and every alpha level, so that any change in stretching or blending shows.
Image Translucent(int w, int h) {
    // Red rises with x and green with y, while blue and alpha wrap around at 256. At (5, 3), for
    // example, blue is 65 + 21 = 86 and alpha is 155 + 51 = 206. Neighbouring pixels therefore
    // differ sharply in alpha.
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h),
                       static_cast<std::uint8_t>((x * 13 + y * 7) & 255),
                       static_cast<std::uint8_t>((x * 31 + y * 17) & 255)});
    return image;
}

// Has the colours of Translucent with alpha forced to 255, so the two pictures differ in nothing
// but their transparency.
Image Opaque(int w, int h) {
    Image image = Translucent(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto c = image.At(x, y);
            c.a = 255;
            image.Set(x, y, c);
        }
    return image;
}

// One device drawing with kept copies and one without, fed the same draws.
struct Pair {
    std::unique_ptr<RenderDevice> cached = RenderDevice::CreateHeadless(W, H);
    std::unique_ptr<RenderDevice> plain = RenderDevice::CreateHeadless(W, H);
    // Copies are turned off before anything is drawn, so the plain device never keeps one and can
    // serve as the reference.
    Pair() { plain->SetScaledCopiesEnabled(false); }

    // Draws a frame on both and compares the results exactly.
    ::testing::AssertionResult Same(const std::function<void(RenderDevice&)>& draw) {
        Image frames[2];
        RenderDevice* devices[2] = {cached.get(), plain.get()};
        for (int i = 0; i < 2; ++i) {
            devices[i]->BeginFrame({0.2f, 0.3f, 0.4f, 1});
            draw(*devices[i]);
            devices[i]->EndFrame();
            auto frame = devices[i]->CaptureFrame();
            // A device that cannot return its frame counts as a failure, so two missing frames are
            // never taken for equal ones.
            if (!frame) return ::testing::AssertionFailure() << "no frame";
            frames[i] = std::move(*frame);
        }
        auto d = engine::ImageCompare::Compare(frames[0], frames[1], 0);
        // No tolerance is applied: a single channel of a single pixel that is off by one fails the
        // comparison.
        if (d.maxDifference != 0)
            return ::testing::AssertionFailure() << d.fractionOver * W * H << " pixels differ by over "
                                                 << engine::ImageTolerance{}.pixelThreshold << ", by up to "
                                                 << d.maxDifference;
        return ::testing::AssertionSuccess();
    }
};

// An aggregate whose later fields have defaults, so a row can stop after its destination and then
// draws unflipped, untinted and unclipped.
struct Draw {
    const char* what;
    Rect source;  // empty: the whole texture
    Rect destination;
    bool flipX = false, flipY = false;
    Color tint = Color::White();
    Rect clip{};  // empty: none
};

// The tests draw these with a 24 x 20 picture onto the 96 x 80 frame. In the source rect past the
// texture, only 4 x 10 pixels of the 40 x 40 asked for exist. In the row over the edge and cut by
// the clip, the destination spans x -10 to 40 and y 30 to 71, of which the clip leaves 30 x 20.
const Draw DRAWS[] = {
    {"enlarged", {}, {10, 6, 50, 41}},
    {"shrunk", {}, {3, 4, 17, 13}},
    {"fractional position and size", {}, {10.6f, 5.3f, 40.7f, 33.9f}},
    {"part of the texture", {4, 6, 20, 9}, {12, 10, 60, 30}},
    {"source rect past the texture", {20, 10, 40, 40}, {5, 5, 30, 30}},
    {"tinted", {}, {10, 6, 50, 41}, false, false, {1, 0.5f, 0.25f, 1}},
    {"translucent tint", {}, {10, 6, 50, 41}, false, false, {1, 1, 1, 0.4f}},
    {"hangs over the left and top", {}, {-13, -9, 50, 41}},
    {"hangs over the right and bottom", {}, {70, 60, 50, 41}},
    {"larger than the frame", {}, {-30, -20, 160, 130}},
    {"inside the clip", {}, {20, 20, 30, 30}, false, false, Color::White(), {10, 10, 60, 60}},
    {"cut by the clip", {}, {20, 20, 30, 30}, false, false, Color::White(), {30, 25, 40, 40}},
    {"over the edge and cut by the clip", {}, {-10, 30, 50, 41}, false, false, Color::White(), {0, 35, 30, 20}},
    {"mirrored left to right", {}, {10, 6, 50, 41}, true, false},
    {"mirrored top to bottom", {}, {10, 6, 50, 41}, false, true},
    {"mirrored both ways and tinted", {}, {10, 6, 50, 41}, true, true, {0.3f, 1, 0.6f, 0.7f}},
    {"mirrored over the edge", {}, {-15, 50, 50, 41}, true, false},
    {"mirrored and cut by the clip", {}, {20, 20, 30, 30}, true, false, Color::White(), {30, 25, 40, 40}},
    {"mirrored part", {2, 3, 10, 12}, {20, 20, 31, 29}, false, true},
};

// The push and the pop test the same condition, so they stay paired. A clip left on the device
// would cut the draws that follow.
void DrawOne(RenderDevice& device, const Texture& texture, const Draw& d) {
    if (!(d.clip.width <= 0)) device.PushClipRect(d.clip);
    device.DrawTexture(texture, d.source, d.destination, 0, {0.5f, 0.5f}, d.flipX, d.flipY, d.tint);
    if (!(d.clip.width <= 0)) device.PopClipRect();
}

TEST(ScaledCopiesTest, KeptCopiesDrawSdlsOwnPixels) {
    for (bool opaque : {false, true}) {
        // A new pair for each picture, so the counts at the end belong to this picture alone.
        Pair pair;
        const Image picture = opaque ? Opaque(24, 20) : Translucent(24, 20);
        const Image backdrop = Translucent(W, H);
        auto mine = Texture::FromImage(*pair.cached, picture);
        auto theirs = Texture::FromImage(*pair.plain, picture);
        auto backMine = Texture::FromImage(*pair.cached, backdrop);
        auto backTheirs = Texture::FromImage(*pair.plain, backdrop);
        ASSERT_TRUE(mine && theirs && backMine && backTheirs);
        // Guards the set-up: if the opaque picture were not recognised as such, both rounds would
        // test the translucent case.
        EXPECT_EQ(mine->IsOpaque(), opaque);
        for (const Draw& d : DRAWS) {
            // Twice: the second frame draws from the kept copy.
            for (int frame = 0; frame < 2; ++frame)
                EXPECT_TRUE(pair.Same([&](RenderDevice& device) {
                    // The device's address tells which of the two is drawing.
                    const Texture& texture = &device == pair.cached.get() ? *mine : *theirs;
                    const Texture& back = &device == pair.cached.get() ? *backMine : *backTheirs;
                    // A translucent backdrop, so that blending into alpha shows too.
                    device.DrawTexture(back, {0, 0, W, H});
                    DrawOne(device, texture, d);
                })) << d.what << (opaque ? ", opaque" : ", translucent") << ", frame " << frame;
        }
        // If nothing were kept, both devices would draw the same way and the comparisons above
        // would pass without testing the copies.
        EXPECT_GT(pair.cached->ScaledCopyCount(), 0u) << "the copies were never used";
        EXPECT_EQ(pair.plain->ScaledCopyCount(), 0u);
    }
}

// Copies kept in the frame's format are converted by moving channels where SDL would move them,
// and by SDL itself otherwise: pictures in other layouts, with alpha and without.
TEST(ScaledCopiesTest, PicturesInOtherPixelLayoutsMatchSdl) {
    const Image picture = Translucent(24, 20);
    // The two 888 formats have no alpha channel, so the translucent picture loses its transparency
    // in them. The other three keep it, with the channels in a different order.
    for (Uint32 format : {SDL_PIXELFORMAT_BGRA8888, SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_ARGB8888,
                          SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888}) {
        for (bool opaque : {false, true}) {
            const Image pixels = opaque ? Opaque(24, 20) : picture;
            // This surface borrows the memory of pixels rather than copying it, so pixels must
            // outlive it. It is only read, which is why the const_cast does no harm. A row is 24 *
            // 4 = 96 bytes.
            SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.Pixels().data()),
                                                                   24, 20, 32, 24 * 4, SDL_PIXELFORMAT_RGBA32);
            ASSERT_NE(rgba, nullptr);
            // The conversion allocates its own memory, so the borrowing surface can be freed
            // straight away.
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(rgba, format, 0);
            SDL_FreeSurface(rgba);
            ASSERT_NE(converted, nullptr) << SDL_GetPixelFormatName(format);
            Pair pair;
            auto mine = Texture::FromSurface(*pair.cached, converted);
            auto theirs = Texture::FromSurface(*pair.plain, converted);
            // Freed before the first draw, so the textures have to manage without the surface they
            // were made from.
            SDL_FreeSurface(converted);
            ASSERT_TRUE(mine && theirs);
            for (const Draw& d : DRAWS) {
                // The first frame makes the copy and the second can draw from it, so both ways are
                // compared.
                for (int frame = 0; frame < 2; ++frame)
                    EXPECT_TRUE(pair.Same([&](RenderDevice& device) {
                        DrawOne(device, &device == pair.cached.get() ? *mine : *theirs, d);
                    })) << d.what << ", " << SDL_GetPixelFormatName(format) << (opaque ? ", opaque" : "")
                        << ", frame " << frame;
            }
            EXPECT_GT(pair.cached->ScaledCopyCount(), 0u) << SDL_GetPixelFormatName(format);
        }
    }
}

TEST(ScaledCopiesTest, SlicedPanelsMatchSdl) {
    Pair pair;
    // Borders of 4 on a 12 x 12 picture leave a 4 x 4 centre, so the picture divides into nine
    // equal pieces.
    const Image frame = Translucent(12, 12);
    auto mine = Texture::FromImage(*pair.cached, frame);
    auto theirs = Texture::FromImage(*pair.plain, frame);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(pair.Same([&](RenderDevice& device) {
            const Texture& texture = &device == pair.cached.get() ? *mine : *theirs;
            device.DrawSliced(texture, engine::SliceBorders{4, 4, 4, 4}, Rect{5, 7, 70, 50}, Color{0.9f, 0.8f, 1, 0.9f});
            // Reaches to x = 120 and y = 90, past the frame, and overlaps the lower right corner
            // of the first panel, so blending over earlier pieces is compared too.
            device.DrawSliced(texture, engine::SliceBorders{4, 4, 4, 4}, Rect{60, 50, 60, 40});
        }));
}

// A kept copy must never stand in for a picture that has changed since it was made.
TEST(ScaledCopiesTest, ChangedDrawsNeverGetAStaleCopy) {
    Pair pair;
    const Image first = Translucent(24, 20);
    // Has the size of the first picture but other pixels: opaque except for a see-through red
    // block in its upper left quarter. A copy left over from the first picture would show.
    Image second = Opaque(24, 20);
    second.FillRect(0, 0, 12, 10, {250, 10, 10, 120});
    std::unique_ptr<Texture> textures[2] = {Texture::FromImage(*pair.cached, first),
                                            Texture::FromImage(*pair.plain, first)};
    // Holds the textures by reference, so after the replacement below the same lambda draws the
    // new ones. Index 0 belongs to the cached device and index 1 to the plain one.
    auto drawWith = [&](const Draw& d) {
        return pair.Same([&](RenderDevice& device) {
            DrawOne(device, *textures[&device == pair.cached.get() ? 0 : 1], d);
        });
    };
    const Rect at{10, 6, 50, 41};
    EXPECT_TRUE(drawWith({"first", {}, at}));
    // From here on each draw changes one property of the first one, so a copy looked up without
    // regard to that property would give wrong pixels.
    EXPECT_TRUE(drawWith({"tint changed", {}, at, false, false, {0.2f, 0.9f, 0.5f, 1}}));
    EXPECT_TRUE(drawWith({"alpha changed", {}, at, false, false, {1, 1, 1, 0.3f}}));
    EXPECT_TRUE(drawWith({"flipped", {}, at, true, false}));
    EXPECT_TRUE(drawWith({"flipped the other way", {}, at, false, true}));
    EXPECT_TRUE(drawWith({"size changed", {}, {10, 6, 51, 41}}));
    EXPECT_TRUE(drawWith({"source changed", {1, 0, 23, 20}, at}));
    EXPECT_TRUE(drawWith({"moved over the edge", {}, {-20, 6, 50, 41}}));
    const std::size_t kept = pair.cached->ScaledCopyCount();
    // Eight draws have been made by now. At least six copies show that the variants were kept
    // separately.
    EXPECT_GE(kept, 6u);

    // The texture is replaced by another of the same size, as happens when a sprite's picture
    // changes: freed first, so the new one may reuse its memory.
    for (auto& texture : textures) texture.reset();
    textures[0] = Texture::FromImage(*pair.cached, second);
    textures[1] = Texture::FromImage(*pair.plain, second);
    // These three repeat the placement, tint and flip of earlier draws, so only the identity of
    // the texture tells the new copies from the old.
    EXPECT_TRUE(drawWith({"texture replaced", {}, at}));
    EXPECT_TRUE(drawWith({"texture replaced, flipped", {}, at, true, false}));
    EXPECT_TRUE(drawWith({"texture replaced, over the edge", {}, {-20, 6, 50, 41}}));
}

TEST(ScaledCopiesTest, TurningTheCopiesOffFreesThem) {
    auto device = RenderDevice::CreateHeadless(W, H);
    auto texture = Texture::FromImage(*device, Translucent(24, 20));
    device->BeginFrame(Color::Black());
    device->DrawTexture(*texture, {0, 0, 50, 40});
    device->EndFrame();
    EXPECT_EQ(device->ScaledCopyCount(), 1u);
    // The copy has the size of the destination, not of the 24 x 20 source: 50 * 40 pixels of 4
    // bytes, 8000 in all.
    EXPECT_EQ(device->ScaledCopyBytes(), 50u * 40u * 4u);
    device->SetScaledCopiesEnabled(false);
    // Turning the copies off releases them at once, with no further frame needed.
    EXPECT_EQ(device->ScaledCopyCount(), 0u);
    EXPECT_EQ(device->ScaledCopyBytes(), 0u);
}

// A 10 x 10 block takes 400 bytes, the unit the byte counts below are built on. The tests hand
// each block to the cache and do not free it themselves.
SDL_Surface* Block(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// Fields not set here keep their defaults, so two keys from this function can differ only in
// texture and width.
engine::ScaledSurfaceCache::Key KeyFor(std::uint64_t texture, int width = 10) {
    engine::ScaledSurfaceCache::Key key;
    key.texture = texture;
    key.width = width;
    key.height = 10;
    return key;
}

TEST(ScaledSurfaceCacheTest, FindsWhatItMadeAndMakesEachKeyOnce) {
    engine::ScaledSurfaceCache cache(1 << 20);
    int made = 0;
    auto make = [&] {
        ++made;
        return Block(10, 10);
    };
    SDL_Surface* a = cache.Find(KeyFor(1), make);
    EXPECT_EQ(cache.Find(KeyFor(1), make), a);
    SDL_Surface* b = cache.Find(KeyFor(2), make);
    // Same texture as the first key but another width, which must count as a separate entry.
    SDL_Surface* c = cache.Find(KeyFor(1, 11), make);
    EXPECT_NE(b, a);
    EXPECT_NE(c, a);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(cache.Made(), 3u);
    EXPECT_EQ(cache.Count(), 3u);
    // The make function ignores the key, so the entry with width 11 is also a 10 x 10 block. The
    // total follows the surfaces made, not the sizes in the keys.
    EXPECT_EQ(cache.Bytes(), 3u * 400u);
    // A failed make keeps nothing.
    EXPECT_EQ(cache.Find(KeyFor(3), [] { return static_cast<SDL_Surface*>(nullptr); }), nullptr);
    EXPECT_EQ(cache.Count(), 3u);
}

TEST(ScaledSurfaceCacheTest, TheBudgetEvictsTheLeastRecentlyUsed) {
    // Room for exactly three blocks, so the fourth brings the total to 1600 bytes and pushes one
    // out.
    engine::ScaledSurfaceCache cache(3 * 400);
    auto make = [] { return Block(10, 10); };
    cache.Find(KeyFor(1), make);
    cache.Find(KeyFor(2), make);
    cache.Find(KeyFor(3), make);
    cache.Find(KeyFor(1), make);  // 1 is now the most recent, 2 the least
    cache.Find(KeyFor(4), make);
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_LE(cache.Bytes(), cache.Budget());
    int remade = 0;
    auto count = [&] {
        ++remade;
        return Block(10, 10);
    };
    // The expected survivors are looked up first, because looking up 2 makes it again and raises
    // the count.
    cache.Find(KeyFor(1), count);
    cache.Find(KeyFor(4), count);
    EXPECT_EQ(remade, 0) << "1 and 4 were kept";
    cache.Find(KeyFor(2), count);
    EXPECT_EQ(remade, 1) << "2 was the one evicted";

    // An entry larger than the whole budget is still drawn from, alone.
    SDL_Surface* big = cache.Find(KeyFor(9), [] { return Block(40, 40); });
    EXPECT_NE(big, nullptr);
    // The block takes 40 * 40 * 4 = 6400 bytes against a budget of 1200. The others are evicted
    // but the new one stays, so Bytes() can exceed Budget() while a single entry is held.
    EXPECT_EQ(cache.Count(), 1u);
}

TEST(ScaledSurfaceCacheTest, UnusedEntriesGoAfterAWhile) {
    engine::ScaledSurfaceCache cache(1 << 20);
    auto make = [] { return Block(10, 10); };
    cache.Find(KeyFor(1), make);
    cache.Find(KeyFor(2), make);
    // Runs a few frames beyond the keeping time. Key 1 was last looked up before the first frame,
    // while key 2 is looked up ahead of each EndFrame.
    for (std::uint64_t frame = 1; frame <= engine::ScaledSurfaceCache::KEEP_FRAMES + 5; ++frame) {
        cache.Find(KeyFor(2), make);  // in use every frame
        cache.EndFrame(frame);
    }
    EXPECT_EQ(cache.Count(), 1u);
    int remade = 0;
    // The count alone does not say which entry is left. If this lookup does not call the make
    // function, it is key 2.
    cache.Find(KeyFor(2), [&] {
        ++remade;
        return Block(10, 10);
    });
    EXPECT_EQ(remade, 0);
}

}  // namespace
