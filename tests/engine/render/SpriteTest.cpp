/*
 * Covers the life of a sprite: found by resource path, shared while someone holds it, decoded when
 * its pixels are needed, uploaded once per device, and shrunk to thumbnails. The fixture points
 * the resource root at a temporary directory, so tests can write, replace or damage the very files
 * the sprites come from. Sprites are shared across the process, so unused ones are unloaded before
 * and after each test. Error log lines are counted as closely as the results, because a bad
 * picture has to be reported once and not on every use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "TestPictures.h"
#include "engine/log/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

using engine::Color32;
using engine::Image;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using engine::Sprite;

namespace fs = std::filesystem;

class SpriteTest : public ::testing::Test {
protected:
    // Entries left by earlier tests would spoil the exact counts that UnloadUnused is expected to
    // return here.
    void SetUp() override {
        Sprite::UnloadUnused();
        fs::create_directories(_dir.Path() / "ItemSprites");
        Resources::SetRoot(_dir.Path());
    }
    void TearDown() override {
        Resources::SetRoot(Resources::AssetsDir() / "Resources");
        Sprite::UnloadUnused();
    }
    // Checks with EXPECT because gtest's ASSERT macros return without a value and so cannot be
    // used in a function that returns a path.
    fs::path Write(const std::string& relative, const Image& image) {
        fs::path p = _dir.Path() / relative;
        EXPECT_TRUE(image.SavePng(p));
        return p;
    }
    fs::path WriteBytes(const std::string& relative, const std::string& bytes) {
        fs::path p = _dir.Path() / relative;
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before a test loads it.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    render_test::TempDir _dir{"sprites"};
};

TEST_F(SpriteTest, LoadsAResourceByPathWithoutExtension) {
    Write("ItemSprites/hat.png", Image(250, 120, {9, 8, 7, 255}));
    auto sprite = Sprite::LoadResource("ItemSprites/hat");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->ResourcePath(), "ItemSprites/hat");
    EXPECT_EQ(sprite->PixelRect(), (engine::Rect{0, 0, 250, 120}));
    EXPECT_EQ(sprite->Pivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->PixelsPerUnit(), 100);
    // Pixels over pixels per unit: 250 / 100 = 2.5 and 120 / 100 = 1.2.
    EXPECT_EQ(sprite->WorldSize(), (engine::Vector2{2.5f, 1.2f}));
    EXPECT_TRUE(sprite->Border().IsZero());
    EXPECT_EQ(sprite->GetImage()->At(100, 100), (Color32{9, 8, 7, 255}));
}

TEST_F(SpriteTest, TheSamePathGivesTheSameSpriteWhileItIsHeld) {
    Write("ItemSprites/hat.png", Image(4, 4, {1, 1, 1, 255}));
    auto first = Sprite::LoadResource("ItemSprites/hat");
    auto second = Sprite::LoadResource("ItemSprites/hat");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Nothing to unload while held.
    EXPECT_EQ(Sprite::UnloadUnused(), 0);
}

TEST_F(SpriteTest, ReleasedSpritesUnloadAndAreLoadedAfreshLater) {
    Write("ItemSprites/hat.png", Image(4, 4, {1, 1, 1, 255}));
    Write("ItemSprites/shoe.png", Image(4, 4, {2, 2, 2, 255}));
    auto hat = Sprite::LoadResource("ItemSprites/hat");
    // Watches without holding, so it shows whether anything besides the test still owns the
    // sprite.
    std::weak_ptr<Sprite> watch = hat;
    auto shoe = Sprite::LoadResource("ItemSprites/shoe");
    hat.reset();
    EXPECT_TRUE(watch.expired()) << "the cache must not keep a released sprite alive";
    // Counts the entry of the released hat, although the sprite itself is already destroyed; the
    // shoe is still held and stays. The second call finds nothing left to remove.
    EXPECT_EQ(Sprite::UnloadUnused(), 1);
    EXPECT_EQ(Sprite::UnloadUnused(), 0);

    // The file changed meanwhile: a fresh load reads it again.
    Write("ItemSprites/hat.png", Image(4, 4, {200, 1, 1, 255}));
    auto again = Sprite::LoadResource("ItemSprites/hat");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetImage()->At(0, 0), (Color32{200, 1, 1, 255}));
    // The held sprite came through both unloads, so its path still gives the same object.
    EXPECT_EQ(Sprite::LoadResource("ItemSprites/shoe"), shoe);
}

TEST_F(SpriteTest, AnotherResourceRootDoesNotServeTheOldPicture) {
    Write("ItemSprites/hat.png", Image(4, 4, {1, 1, 1, 255}));
    // Stays held while the root changes, so a cache that went by the relative path alone would
    // hand it out again below.
    auto first = Sprite::LoadResource("ItemSprites/hat");
    render_test::TempDir other("sprites_other");
    fs::create_directories(other.Path() / "ItemSprites");
    ASSERT_TRUE(Image(4, 4, {50, 60, 70, 255}).SavePng(other.Path() / "ItemSprites" / "hat.png"));
    Resources::SetRoot(other.Path());
    auto second = Sprite::LoadResource("ItemSprites/hat");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->GetImage()->At(0, 0), (Color32{50, 60, 70, 255}));
}

TEST_F(SpriteTest, MissingOrUndecodableResourcesGiveNullAndNameThePath) {
    Image good = render_test::Gradient(30, 30);
    fs::path goodFile = Write("ItemSprites/good.png", good);
    std::ifstream in(goodFile, std::ios::binary);
    // Reads the valid file back as raw bytes. Half of them make the truncated case, which starts
    // like a real PNG, and the full string repairs that file at the end.
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WriteBytes("ItemSprites/garbage.png", "this is not a picture at all");
    WriteBytes("ItemSprites/truncated.png", png.substr(0, png.size() / 2));
    WriteBytes("ItemSprites/empty.png", "");

    struct Case {
        const char* path;
        const char* expectedStart;
    };
    const Case cases[] = {
        {"ItemSprites/none", "Sprite resource not found: 'ItemSprites/none'"},
        {"ItemSprites/garbage", "Cannot decode image 'ItemSprites/garbage ("},
        {"ItemSprites/truncated", "Cannot decode image 'ItemSprites/truncated ("},
        {"ItemSprites/empty", "Cannot decode image 'ItemSprites/empty ("},
        {"../outside", "Sprite resource not found: '../outside'"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the count of one error belongs to this path alone.
        LogCapture log;
        EXPECT_EQ(Sprite::LoadResource(c.path), nullptr) << c.path;
        auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.path;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix. What follows the opening bracket in the decode messages is left open.
        EXPECT_EQ(errors[0].rfind(c.expectedStart, 0), 0u) << errors[0];
    }
    // A failure is not cached: once the file is repaired it loads.
    WriteBytes("ItemSprites/truncated.png", png);
    auto repaired = Sprite::LoadResource("ItemSprites/truncated");
    ASSERT_NE(repaired, nullptr);
    EXPECT_EQ(*repaired->GetImage(), good);
}

TEST_F(SpriteTest, LoadsJpegResources) {
    render_test::SaveJpeg(Image(16, 8, {0, 128, 255, 255}), _dir.Path() / "ItemSprites" / "photo.jpg");
    auto sprite = Sprite::LoadResource("ItemSprites/photo");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->PixelSize(), (engine::Vector2{16, 8}));
    // JPEG is lossy, so the colour may be off by a little, here up to 4.
    EXPECT_TRUE(render_test::Near(sprite->GetImage()->At(4, 4), {0, 128, 255, 255}, 4));
}

// First a valid definition is taken over as it stands, then a table of bad ones is checked for the
// value used instead and for the number of errors logged.
TEST_F(SpriteTest, FromImageTakesItsDefinitionAndFixesBadValues) {
    auto image = std::make_shared<const Image>(200, 100, Color32{1, 2, 3, 255});
    engine::SpriteDef def;
    def.rect = {50, 20, 100, 60};
    def.pivot = {0, 1};
    def.pixelsPerUnit = 50;
    def.border = {4, 5, 6, 7};
    auto sprite = Sprite::FromImage(image, def);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->ResourcePath().empty());
    // The size comes from the rect and not from the whole picture: 100 / 50 = 2 and 60 / 50 = 1.2.
    EXPECT_EQ(sprite->WorldSize(), (engine::Vector2{2, 1.2f}));
    // The pivot counts y upwards and the screen pivot downwards, so {0, 1}, the top left corner,
    // becomes {0, 0}.
    EXPECT_EQ(sprite->ScreenPivot(), (engine::Vector2{0, 0}));
    EXPECT_EQ(sprite->Border(), (engine::SliceBorders{4, 5, 6, 7}));

    struct Case {
        const char* what;
        engine::SpriteDef def;
        engine::Rect rect;
        float ppu;
        int errors;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto withRect = [](engine::Rect r) {
        engine::SpriteDef d;
        d.rect = r;
        return d;
    };
    auto withPpu = [](float ppu) {
        engine::SpriteDef d;
        d.pixelsPerUnit = ppu;
        return d;
    };
    // The first rect overlaps the 200 x 100 picture and is cut without an error: from x 150 only
    // 50 columns are left, from y 80 only 20 rows. A rect with no overlap or with NaN falls back
    // to the whole picture, and an unusable scale to 100, each with one error.
    const Case cases[] = {
        {"rect reaching past the picture is cut", withRect({150, 80, 100, 100}), {150, 80, 50, 20}, 100, 0},
        {"rect outside the picture", withRect({300, 0, 10, 10}), {0, 0, 200, 100}, 100, 1},
        {"NaN rect", withRect({nan, 0, 10, 10}), {0, 0, 200, 100}, 100, 1},
        {"zero pixels per unit", withPpu(0), {0, 0, 200, 100}, 100, 1},
        {"negative pixels per unit", withPpu(-3), {0, 0, 200, 100}, 100, 1},
        {"NaN pixels per unit", withPpu(nan), {0, 0, 200, 100}, 100, 1},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto s = Sprite::FromImage(image, c.def);
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(s->PixelRect(), c.rect) << c.what;
        EXPECT_EQ(s->PixelsPerUnit(), c.ppu) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.what;
    }
    LogCapture log;
    EXPECT_EQ(Sprite::FromImage(nullptr), nullptr);
    EXPECT_EQ(Sprite::FromImage(std::make_shared<const Image>()), nullptr);
    // One error for the null pointer and one for the picture without pixels; neither gives a
    // sprite.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(SpriteTest, TextureIsMadeOncePerDeviceAndDrawsThePicture) {
    Write("ItemSprites/hat.png", render_test::Quadrants());
    auto sprite = Sprite::LoadResource("ItemSprites/hat");
    auto a = engine::RenderDevice::CreateHeadless(16, 16);
    auto b = engine::RenderDevice::CreateHeadless(16, 16);
    // The sprite keeps the texture and hands out a plain pointer, so the same device must get the
    // same address again.
    engine::Texture* ta = sprite->GetTexture(*a);
    ASSERT_NE(ta, nullptr);
    EXPECT_EQ(sprite->GetTexture(*a), ta);
    engine::Texture* tb = sprite->GetTexture(*b);
    ASSERT_NE(tb, nullptr);
    EXPECT_NE(ta, tb);
    EXPECT_TRUE(tb->BelongsTo(*b));

    b->BeginFrame(engine::Color::Black());
    // The picture is drawn at its own 16 x 16 size, so the two sampled pixels lie well inside
    // opposite quadrants.
    b->DrawTexture(*tb, sprite->PixelRect(), {0, 0, 16, 16}, 0);
    b->EndFrame();
    auto frame = b->CaptureFrame();
    EXPECT_EQ(frame->At(2, 2), render_test::QUAD_TL);
    EXPECT_EQ(frame->At(13, 13), render_test::QUAD_BR);

    // A device that goes takes its texture along; a new one gets its own.
    a.reset();
    auto c = engine::RenderDevice::CreateHeadless(16, 16);
    engine::Texture* tc = sprite->GetTexture(*c);
    ASSERT_NE(tc, nullptr);
    // The new device may be placed in the memory of the one just destroyed. A texture remembered
    // by device address alone could then be mistaken for this one's, which BelongsTo would reveal.
    EXPECT_TRUE(tc->BelongsTo(*c));
}

TEST_F(SpriteTest, APictureIsDecodedWhenFirstNeededAndAgainAfterItsUpload) {
    const Image quadrants = render_test::Quadrants();
    Write("ItemSprites/hat.png", quadrants);
    auto sprite = Sprite::LoadResource("ItemSprites/hat");
    ASSERT_NE(sprite, nullptr);
    // The size is known although no pixels have been asked for, and that is what allows the file
    // to be repainted below before its first decode.
    EXPECT_EQ(sprite->PixelSize(), (engine::Vector2{16, 16}));  // from the header alone

    // Changed on disk before its first use: the sprite shows what the file holds by then.
    Image repainted(16, 16, {10, 20, 30, 255});
    // Keeps the size of 16 x 16, because a picture whose size no longer matches the one read at
    // loading is refused.
    Write("ItemSprites/hat.png", repainted);
    auto device = engine::RenderDevice::CreateHeadless(16, 16);
    // Uploading comes before GetImage on purpose: it is the first use that decodes, and the later
    // request has to work after the upload.
    ASSERT_NE(sprite->GetTexture(*device), nullptr);
    // The texture is its one copy now; the picture is still there for whoever asks.
    auto image = sprite->GetImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(*image, repainted);
}

// Each case loads a good file, spoils it before the first decode and then asks for the picture
// once and for the texture twice.
TEST_F(SpriteTest, APictureThatNoLongerFitsItsHeaderDrawsNothingAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {"another size", [this](const fs::path&) { Write("ItemSprites/hat.png", Image(8, 4)); },
         "the picture changed size since it was loaded"},
        {"removed", [](const fs::path& file) { fs::remove(file); }, "Cannot read image file"},
        {"damaged", [this](const fs::path&) { WriteBytes("ItemSprites/hat.png", "garbage"); },
         "Cannot decode image"},
    };
    for (const Case& c : cases) {
        // Written anew in every round, since the previous case left the file damaged, missing or
        // of another size.
        fs::path file = Write("ItemSprites/hat.png", Image(16, 16, {1, 2, 3, 255}));
        auto sprite = Sprite::LoadResource("ItemSprites/hat");
        ASSERT_NE(sprite, nullptr) << c.what;
        c.spoil(file);
        LogCapture log;
        EXPECT_EQ(sprite->GetImage(), nullptr) << c.what;
        auto device = engine::RenderDevice::CreateHeadless(16, 16);
        EXPECT_EQ(sprite->GetTexture(*device), nullptr) << c.what;
        // Repeats the request on the same device, as drawing would on the next frame; the failure
        // must be remembered and add no line to the log.
        EXPECT_EQ(sprite->GetTexture(*device), nullptr) << c.what;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, c.expected)) << c.what;
        // One line for the picture and one for the upload, never one a frame.
        EXPECT_EQ(log.Count(LogLevel::Error), 2) << c.what;
        // Has to be released before UnloadUnused, which leaves held sprites alone. Otherwise the
        // next case could get this sprite, with its failure already remembered.
        sprite.reset();
        Sprite::UnloadUnused();
    }
}

struct ThumbnailCase {
    const char* name;
    int width, height;  // of the source picture
    int maxSide;
    int thumbWidth, thumbHeight;  // 0: the source itself comes back
};

const ThumbnailCase THUMBNAIL_CASES[] = {
    {"HalvesASquare", 64, 64, 32, 32, 32},
    {"KeepsTheAspectOfATallPicture", 40, 100, 25, 10, 25},
    {"KeepsTheAspectOfAWidePicture", 90, 30, 45, 45, 15},
    {"RoundsToWholePixels", 100, 33, 50, 50, 17},
    {"ANarrowSideStaysAtLeastOnePixel", 400, 2, 40, 40, 1},
    {"SmallEnoughAlready", 20, 10, 20, 0, 0},
    {"NoSizeGiven", 20, 10, 0, 0, 0},
};

class SpriteThumbnailTest : public ::testing::TestWithParam<ThumbnailCase> {};

TEST_P(SpriteThumbnailTest, FitsTheSizeAndKeepsWorldSizeAndPivot) {
    const ThumbnailCase& c = GetParam();
    engine::SpriteDef def;
    def.pivot = {0.25f, 0.75f};
    def.pixelsPerUnit = 50;
    auto source = Sprite::FromImage(std::make_shared<Image>(c.width, c.height, Color32{200, 100, 50, 255}), def);
    ASSERT_NE(source, nullptr);
    auto thumbnail = Sprite::Thumbnail(source, c.maxSide);
    ASSERT_NE(thumbnail, nullptr);
    // Nothing to shrink: the very same sprite must come back, not a copy of it.
    if (c.thumbWidth == 0) {
        EXPECT_EQ(thumbnail, source);
        return;
    }
    EXPECT_NE(thumbnail, source);
    EXPECT_EQ(thumbnail->PixelSize(), (engine::Vector2{static_cast<float>(c.thumbWidth), static_cast<float>(c.thumbHeight)}));
    // The width sets the thumbnail's scale, so it matches closely, while the height bears the
    // rounding. For 100 x 33 at 50 pixels per unit the source is 2 by 0.66 units; the 50 x 17
    // thumbnail has 25 pixels per unit and is 0.68 high. That is off by 0.02, within the allowed 2
    // / 50 = 0.04.
    EXPECT_NEAR(thumbnail->WorldSize().x, source->WorldSize().x, 1e-4);
    // Off by less than the one thumbnail pixel a side may be rounded by.
    EXPECT_NEAR(thumbnail->WorldSize().y, source->WorldSize().y, source->WorldSize().x / c.thumbWidth);
    EXPECT_EQ(thumbnail->Pivot(), source->Pivot());
    auto image = thumbnail->GetImage();
    ASSERT_NE(image, nullptr);
    // The source has a single colour, so scaling must leave it unchanged. Halving the size gives a
    // valid position even when the thumbnail is one pixel high, as 1 / 2 is row 0.
    EXPECT_EQ(image->At(c.thumbWidth / 2, c.thumbHeight / 2), (Color32{200, 100, 50, 255}));
}

// The names from the table become part of the test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Sizes, SpriteThumbnailTest, ::testing::ValuesIn(THUMBNAIL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Drawn at its own size, a thumbnail gives the pixels the full picture gave drawn at that size.
TEST(SpriteThumbnailPixelsTest, DrawsAsTheFullPictureDrawnAtItsSize) {
    // Colour and alpha vary from pixel to pixel, so a shift or another way of scaling would show.
    // Alpha wraps round where x + y passes 127, which adds a hard edge.
    Image picture(90, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x)
            picture.Set(x, y, {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 4),
                               static_cast<std::uint8_t>((x * y) % 256), static_cast<std::uint8_t>((x + y) * 2)});
    engine::SpriteDef def;
    def.rect = {6, 3, 80, 50};  // only the sprite's own part is scaled
    auto full = Sprite::FromImage(std::make_shared<Image>(picture), def);
    auto thumbnail = Sprite::Thumbnail(full, 32);
    ASSERT_NE(thumbnail, nullptr);
    // The 80 x 50 rect, not the 90 x 60 picture, is fitted: 50 * 32 / 80 = 20.
    ASSERT_EQ(thumbnail->PixelSize(), (engine::Vector2{32, 20}));

    // The target is 32 x 20, so the thumbnail is drawn pixel for pixel while the full sprite is
    // shrunk by the device. Each call uses a new device with the same background, so nothing
    // carries over between the two.
    auto draw = [](Sprite& sprite) {
        auto device = engine::RenderDevice::CreateHeadless(40, 30);
        device->BeginFrame(engine::Color{0.2f, 0.4f, 0.6f, 1});
        device->DrawTexture(*sprite.GetTexture(*device), sprite.PixelRect(), {4, 5, 32, 20}, 0);
        device->EndFrame();
        return device->CaptureFrame();
    };
    auto fromFull = draw(*full);
    auto fromThumbnail = draw(*thumbnail);
    ASSERT_TRUE(fromFull && fromThumbnail);
    EXPECT_EQ(*fromThumbnail, *fromFull);
}

TEST_F(SpriteTest, AThumbnailIsSharedWhileHeldAndLeavesTheSourceUndecoded) {
    Write("ItemSprites/dress.png", Image(64, 32, {9, 8, 7, 255}));
    auto source = Sprite::LoadResource("ItemSprites/dress");
    ASSERT_NE(source, nullptr);
    // Made while the file still holds the first colours; the checks at the end rely on this order.
    auto small = Sprite::Thumbnail(source, 16);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->PixelSize(), (engine::Vector2{16, 8}));
    // The same source and size give the same object as long as it is held, while another size
    // gives a sprite of its own.
    EXPECT_EQ(Sprite::Thumbnail(source, 16), small);
    EXPECT_NE(Sprite::Thumbnail(source, 8), small);

    // The source decodes from its file again: it kept no full-size copy of its own.
    Write("ItemSprites/dress.png", Image(64, 32, {1, 2, 3, 255}));
    auto image = source->GetImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->At(0, 0), (Color32{1, 2, 3, 255}));
    // The thumbnail has pixels of its own, so the rewritten file does not reach it.
    EXPECT_EQ(small->GetImage()->At(0, 0), (Color32{9, 8, 7, 255}));

    EXPECT_EQ(Sprite::Thumbnail(nullptr, 16), nullptr);
}
