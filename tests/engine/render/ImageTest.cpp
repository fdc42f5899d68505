/*
 * Checks that pictures survive saving and decoding, and that unusable input is refused with an
 * error naming its source. The codec tests encode a generated picture through a file in a
 * temporary folder, then load the file or decode its bytes whole, cut or altered. LogCapture is
 * created just ahead of the calls whose errors are examined. The last test uses no files and
 * checks how FillRect clips.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestPictures.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"

using engine::Color32;
using engine::Image;
using engine::LogCapture;
using engine::LogLevel;

namespace {

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary destroyed at the end of the statement, so the bytes are flushed and
// the file closed before the caller opens it again.
void WriteAll(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The result is read before dir is destroyed, so callers hold bytes that no longer depend on the
// file.
std::vector<std::uint8_t> EncodePng(const Image& image) {
    render_test::TempDir dir("png");
    auto path = dir.Path() / "x.png";
    EXPECT_TRUE(image.SavePng(path));
    return ReadAll(path);
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image) {
    render_test::TempDir dir("jpg");
    auto path = dir.Path() / "x.jpg";
    render_test::SaveJpeg(image, path);
    return ReadAll(path);
}

}  // namespace

TEST(ImageTest, PngRoundTripKeepsEveryChannelOfEveryPixel) {
    render_test::TempDir dir("image");
    Image original = render_test::Gradient(33, 17);
    auto path = dir.Path() / "gradient.png";
    ASSERT_TRUE(original.SavePng(path));
    auto loaded = Image::LoadPng(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, original);
    auto viaFromFile = Image::FromFile(path);
    ASSERT_TRUE(viaFromFile.has_value());
    EXPECT_EQ(*viaFromFile, original);
    // Nothing but the picture is left in the folder (no temporary file of the write).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(ImageTest, DecodesJpegFromMemory) {
    Image original(24, 16, {200, 40, 90, 255});
    // The colours meet at x = 12, inside the 8-pixel block 8 to 15. The samples at x = 3 and x =
    // 20 lie in the blocks on either side of it.
    original.FillRect(12, 0, 12, 16, {20, 180, 240, 255});
    auto bytes = EncodeJpeg(original);
    auto decoded = Image::Decode(bytes, "memory.jpg");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->Width(), 24);
    EXPECT_EQ(decoded->Height(), 16);
    // Lossy, but flat areas away from the edge come back close.
    EXPECT_TRUE(render_test::Near(decoded->At(3, 8), {200, 40, 90, 255}, 8));
    EXPECT_TRUE(render_test::Near(decoded->At(20, 8), {20, 180, 240, 255}, 8));
    EXPECT_FALSE(Image::LoadPng(std::filesystem::path("/nonexistent")).has_value());
}

TEST(ImageTest, LoadPngRefusesAJpeg) {
    render_test::TempDir dir("image");
    auto path = dir.Path() / "photo.png";
    WriteAll(path, EncodeJpeg(Image(8, 8, {1, 2, 3, 255})));
    LogCapture log;
    EXPECT_FALSE(Image::LoadPng(path).has_value());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Cannot decode image '" + path.string() + "': not a PNG image"));
    // The same file loads here, so FromFile goes by the contents and not by the .png extension.
    EXPECT_TRUE(Image::FromFile(path).has_value());
}

TEST(ImageTest, BadDataGivesNothingAndAnErrorNamingTheSource) {
    const auto png = EncodePng(render_test::Gradient(40, 40));
    const auto jpeg = EncodeJpeg(render_test::Gradient(40, 40));
    // The length is clamped to the vector's size, so asking for more than there is gives the whole
    // vector.
    auto cut = [](const std::vector<std::uint8_t>& v, std::size_t n) {
        return std::vector<std::uint8_t>(v.begin(), v.begin() + std::min(n, v.size()));
    };
    // A PNG header that claims 100000 x 100000 pixels, with nothing behind it.
    auto huge = cut(png, 33);
    // Width and height are big-endian at offsets 16 and 20 of a PNG, and 0x000186A0 is 100000. The
    // header's checksum is left as it was, yet the size is the reason expected below.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0x00, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
    auto corrupt = png;
    // The signature and header (33 bytes) and the closing 12-byte chunk stay whole, so the damage
    // lies between them.
    for (std::size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;  // part of the error line
    };
    const std::vector<Case> cases = {
        {"empty", {}, "no data"},
        {"garbage", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG or JPEG image"},
        {"png signature only", cut(png, 8), "PNG header"},
        {"png cut in its header", cut(png, 20), "PNG header"},
        {"png cut in its data", cut(png, png.size() / 2), ""},
        {"png with damaged data", corrupt, ""},
        {"png claiming a huge size", huge, "unsupported size 100000x100000"},
        {"jpeg marker only", cut(jpeg, 3), "JPEG"},
        {"jpeg cut in its header", cut(jpeg, 30), "JPEG"},
        {"jpeg cut in its data", cut(jpeg, jpeg.size() / 2), "truncated JPEG data"},
        {"jpeg without its end marker", cut(jpeg, jpeg.size() - 2), "truncated JPEG data"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps earlier errors out of the count of one.
        LogCapture log;
        EXPECT_FALSE(Image::Decode(c.bytes, c.name).has_value()) << c.name;
        auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        // Searching backwards from position 0 can match only there, so this tests that the line
        // starts with the prefix.
        EXPECT_EQ(errors[0].rfind(std::string("Cannot decode image '") + c.name + "': ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
    // The intact files decode, so the cases above fail for their damage.
    EXPECT_TRUE(Image::Decode(png, "png").has_value());
    EXPECT_TRUE(Image::Decode(jpeg, "jpeg").has_value());
}

TEST(ImageTest, PngMissingOnlyItsEndChunkStillGivesEveryPixel) {
    Image original = render_test::Gradient(40, 40);
    auto png = EncodePng(original);
    // An IEND chunk has no data: 4 bytes of length, 4 of type and 4 of checksum. The check keeps
    // the erase below within the vector.
    ASSERT_GT(png.size(), 12u);
    png.erase(png.end() - 12, png.end());  // the IEND chunk
    auto decoded = Image::Decode(png, "no IEND");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, original);
}

TEST(ImageTest, SavingFailuresAreReported) {
    LogCapture log;
    EXPECT_FALSE(Image().SavePng(std::filesystem::temp_directory_path() / "pavlette_empty.png"));
    EXPECT_FALSE(Image(2, 2).SavePng("/nonexistent-folder/x.png"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Cannot save PNG '/nonexistent-folder/x.png'"));
    // One error for each failed save: the empty picture and the missing folder.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(ImageTest, AFailedSaveLeavesTheOldFileIntact) {
    render_test::TempDir dir("image");
    auto path = dir.Path() / "keep.png";
    Image first(4, 4, {10, 20, 30, 255});
    ASSERT_TRUE(first.SavePng(path));
    LogCapture log;
    EXPECT_FALSE(Image().SavePng(path));
    // An empty optional never equals a picture, so a file that no longer loads fails here too.
    EXPECT_EQ(Image::LoadPng(path), first);
}

TEST(ImageTest, FillRectIsClippedToTheImage) {
    Image image(4, 4, {0, 0, 0, 255});
    // Covers x and y from -2 to 1, so only pixels 0 and 1 are painted on each axis and (2, 2)
    // keeps its black.
    image.FillRect(-2, -2, 4, 4, {255, 255, 255, 255});
    image.FillRect(3, 3, 10, 10, {1, 2, 3, 4});
    EXPECT_EQ(image.At(1, 1), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(image.At(2, 2), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(image.At(3, 3), (Color32{1, 2, 3, 4}));
}
