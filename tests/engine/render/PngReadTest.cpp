// Plain PNG pictures are read with libpng itself, the rest with SDL2_image: both ways must give
// SDL2_image's pixels, for every picture the game ships and for each kind of picture.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/internal/ImageCodec.h"
#include "engine/render/internal/PictureLibrary.h"
#include "engine/resources/Resources.h"

using engine::Color32;
using engine::Image;
using engine::internal::PictureLibrary;

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What SDL2_image makes of the bytes, as RGBA rows.
std::vector<std::uint8_t> SdlImagePixels(const std::vector<std::uint8_t>& bytes, int& w, int& h) {
    const PictureLibrary& img = PictureLibrary::Process();
    EXPECT_TRUE(img.Loaded()) << img.Error();
    // An empty vector signals failure to the caller, and w and h are then left as they were.
    if (!img.Loaded()) return {};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = img.loadPngRw(rw);
    // The stream is closed before the null check, so a failed decode releases it as well.
    SDL_RWclose(rw);
    if (decoded == nullptr) return {};
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is the layout
    // compared with Image::Pixels().
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    w = rgba->w;
    h = rgba->h;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    // Rows are copied one at a time because a surface's pitch may be larger than w * 4, while the
    // result is packed without gaps.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<std::size_t>(w) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

// The ASSERT checks leave only this function, so a caller looping over pictures goes on to the
// next one. The trace adds the picture's name to each failure.
void ExpectSameAsSdlImage(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    SCOPED_TRACE(what);
    int w = 0, h = 0;
    const std::vector<std::uint8_t> expected = SdlImagePixels(bytes, w, h);
    ASSERT_FALSE(expected.empty());
    std::optional<Image> ours = Image::Decode(bytes, what);
    ASSERT_TRUE(ours.has_value());
    EXPECT_EQ(ours->Width(), w);
    EXPECT_EQ(ours->Height(), h);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both pixel arrays.
    EXPECT_TRUE(ours->Pixels() == expected) << "pixels differ from SDL2_image's";
}

TEST(PngReadTest, EveryShippedPictureDecodesToSdlImagesPixels) {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Resources::AssetsDir())) {
        if (entry.path().extension() != ".png") continue;
        ExpectSameAsSdlImage(ReadFile(entry.path()), entry.path().string());
        ++count;
    }
    // Without a lower bound the test would pass on a folder that holds no pictures at all.
    EXPECT_GT(count, 50) << "the shipped pictures were not found";
}

// Pictures written by SDL2_image in each layout it writes, including those libpng's own path
// leaves to SDL2_image (a palette picture, grey, a transparent colour).
TEST(PngReadTest, EachKindOfPictureDecodesToSdlImagesPixels) {
    const PictureLibrary& img = PictureLibrary::Process();
    ASSERT_TRUE(img.Loaded()) << img.Error();
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pavlette_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Kind {
        const char* what;
        Uint32 format;
    };
    const Kind kinds[] = {{"rgba", SDL_PIXELFORMAT_RGBA32}, {"rgb", SDL_PIXELFORMAT_RGB24}, {"palette", SDL_PIXELFORMAT_INDEX8}};
    for (const Kind& k : kinds) {
        // The odd width makes rows that do not fill whole 4-byte units: 37 RGB pixels take 111
        // bytes and 37 palette indices take 37, so the pitch has padding.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 0, k.format);
        ASSERT_NE(s, nullptr);
        // Only the indexed format has a palette. Its colours include a half-clear and a fully
        // clear one, so transparency held in the palette is compared too.
        if (s->format->palette != nullptr) {
            SDL_Color colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {9, 99, 199, 255}};
            SDL_SetPaletteColors(s->format->palette, colours, 0, 4);
        }
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
            // Counts bytes, not pixels: 148 a row for rgba, 111 for rgb and 37 for palette. At x =
            // 10, y = 2 a colour byte is (370 + 22) & 255 = 136, while a palette index is 12 % 4 =
            // 0, always within the four colours set above.
            for (int x = 0; x < s->w * s->format->BytesPerPixel; ++x)
                row[x] = static_cast<std::uint8_t>(s->format->palette ? (x + y) % 4 : (x * 37 + y * 11) & 255);
        }
        SDL_UnlockSurface(s);
        const std::filesystem::path file = dir / (std::string(k.what) + ".png");
        // The save function returns 0 on success.
        ASSERT_EQ(img.savePng(s, file.string().c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(s);
        ExpectSameAsSdlImage(ReadFile(file), k.what);
    }
    std::filesystem::remove_all(dir);
}

TEST(PngReadTest, APictureCutShortIsRefusedWithTheReason) {
    Image picture(64, 64, Color32{10, 200, 30, 255});
    // Each pixel gets its own red and green pair, and 63 * 4 = 252 still fits a byte.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) picture.Set(x, y, Color32{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 7, 255});
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("pavlette_cut_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(picture.SavePng(file));
    std::vector<std::uint8_t> bytes = ReadFile(file);
    std::filesystem::remove(file);
    // The whole file must decode first, so that the refusal below can only come from the cut.
    ASSERT_TRUE(Image::Decode(bytes, "whole.png").has_value());
    // The image data itself damaged, past the checks of the file's chunk structure.
    engine::internal::DecodedPixels out;
    std::string error;
    std::vector<std::uint8_t> damaged(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    // Calls the decoder directly instead of going through Image::Decode, so its own error text and
    // output can be checked.
    EXPECT_FALSE(engine::internal::DecodeImage(damaged, true, out, error));
    EXPECT_FALSE(error.empty());
    // A failed decode must not hand back the rows it had read before the data ran out.
    EXPECT_TRUE(out.rgba.empty());
}

}  // namespace
