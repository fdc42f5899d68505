#pragma once
// Generated pictures and small checks shared by the render tests.
#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/internal/PictureLibrary.h"

namespace render_test {

// 16x16 in four solid 8x8 quadrants, so that a scaled copy has flat areas whatever the filter.
inline constexpr engine::Color32 QUAD_TL{255, 0, 0, 255};
inline constexpr engine::Color32 QUAD_TR{0, 255, 0, 255};
inline constexpr engine::Color32 QUAD_BL{0, 0, 255, 255};
inline constexpr engine::Color32 QUAD_BR{200, 200, 200, 255};

inline engine::Image Quadrants() {
    engine::Image image(16, 16);
    image.FillRect(0, 0, 8, 8, QUAD_TL);
    image.FillRect(8, 0, 8, 8, QUAD_TR);
    image.FillRect(0, 8, 8, 8, QUAD_BL);
    image.FillRect(8, 8, 8, 8, QUAD_BR);
    return image;
}

// 12x12 with a 4-pixel frame and a different centre, for 9-slicing.
inline constexpr engine::Color32 FRAME{255, 220, 0, 255};
inline constexpr engine::Color32 FRAME_CENTRE{40, 160, 80, 255};

inline engine::Image Framed() {
    engine::Image image(12, 12, FRAME);
    image.FillRect(4, 4, 4, 4, FRAME_CENTRE);
    return image;
}

// Every pixel different, alpha included, so that any channel mix-up shows.
inline engine::Image Gradient(int w, int h) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                       static_cast<std::uint8_t>((x + y) * 5), static_cast<std::uint8_t>(255 - x - y)});
    return image;
}

inline std::string Describe(engine::Color32 c) {
    // fmt rather than string concatenation, which trips a false -Wrestrict in GCC 12 at -O2.
    return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}

// Each channel within `tolerance` of the expected value.
inline ::testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected, int tolerance = 0) {
    auto off = [&](int a, int e) { return std::abs(a - e) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << Describe(actual) << " is not within " << tolerance << " of " << Describe(expected);
    return ::testing::AssertionSuccess();
}

// JPEG through SDL_image's own encoder, as the engine writes none.
inline void SaveJpeg(const engine::Image& image, const std::filesystem::path& path) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Pixels().data()), image.Width(),
                                           image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const auto& img = engine::internal::PictureLibrary::Process();
    ASSERT_TRUE(img.Loaded()) << img.Error();
    EXPECT_EQ(img.saveJpg(s, path.string().c_str(), 95), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

// A folder that is removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& name) {
        _path = std::filesystem::temp_directory_path() /
                ("pavlette_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(_counter++));
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    static inline int _counter = 0;
    std::filesystem::path _path;
};

}  // namespace render_test
