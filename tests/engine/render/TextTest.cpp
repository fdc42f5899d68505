// Text layout and drawing through the render device.
#include <gtest/gtest.h>

#include <limits>

#include "TestPictures.h"
#include "engine/log/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextRenderer.h"

using engine::Color;
using engine::RenderDevice;
using engine::TextAlign;

namespace {

// Reads the length of each sequence from its lead byte and then requires that many bytes, less
// one, of the form 10xxxxxx. For example 0xC3 >> 5 is 0x6, so a two-byte sequence is expected. A
// stray continuation byte or 0xFF matches no lead pattern, gives n = 0 and fails.
bool IsValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Tested before the inner loop, so that a sequence cut off by the end of the text fails
        // here instead of being read past the end.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Columns of the leftmost and rightmost pixel brighter than the black background.
std::pair<int, int> InkColumns(const engine::Image& f) {
    // The start values are the wrong way round on purpose: a blank frame comes back as {width,
    // -1}, which fails the left < right check of the caller.
    int left = f.Width(), right = -1;
    // Only the red channel is compared, so the text has to be drawn in a colour with enough red.
    // Faint edge pixels of 60 or less do not count as ink.
    for (int y = 0; y < f.Height(); ++y)
        for (int x = 0; x < f.Width(); ++x)
            if (f.At(x, y).r > 60) left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

// GoogleTest builds a new fixture for each test, so each one starts with its own device and the
// cache counts of one test do not depend on another.
class TextTest : public ::testing::Test {
protected:
    std::unique_ptr<RenderDevice> _device = RenderDevice::CreateHeadless(200, 60);
};

}  // namespace

TEST_F(TextTest, FontIsFound) {
    EXPECT_FALSE(engine::TextRenderer::FindFontFile().empty());
}

TEST_F(TextTest, MeasuresLinesAndWidths) {
    const float line = _device->LineHeight(14);
    ASSERT_GT(line, 10);
    // Empty text has no height at all, whereas the empty line after a trailing line break, below,
    // counts as a full line.
    EXPECT_EQ(_device->MeasureText("", 14), (engine::Vector2{0, 0}));
    auto one = _device->MeasureText("A", 14);
    auto four = _device->MeasureText("AAAA", 14);
    EXPECT_GT(one.x, 0);
    EXPECT_NEAR(four.x, one.x * 4, 2);
    EXPECT_EQ(one.y, line);
    EXPECT_EQ(_device->MeasureText("a\nb", 14).y, 2 * line);
    EXPECT_EQ(_device->MeasureText("a\n", 14).y, 2 * line);
    EXPECT_EQ(_device->MeasureText("a\r\nb", 14), _device->MeasureText("a\nb", 14));
    EXPECT_GT(_device->LineHeight(28), line * 1.8f);
    // A size of zero or less measures as nothing, even for text that has characters.
    EXPECT_EQ(_device->MeasureText("A", 0), (engine::Vector2{0, 0}));
    EXPECT_EQ(_device->MeasureText("A", -5), (engine::Vector2{0, 0}));
}

TEST_F(TextTest, WrapsBetweenWordsWithinTheWidth) {
    const std::string text = "one two three four five six seven";
    const float line = _device->LineHeight(14);
    // Measured without a width limit the text stays on one line, which gives the natural width
    // from which the cases are derived.
    const float full = _device->MeasureText(text, 14).x;
    struct Case {
        float maxWidth;
        int minLines;
    };
    // The line counts are lower bounds, as the exact number depends on the font found. At 30
    // pixels each of the seven words needs at least a line of its own.
    const Case cases[] = {{full + 1, 1}, {full / 2, 2}, {60, 4}, {30, 7}};
    for (const auto& c : cases) {
        auto size = _device->MeasureText(text, 14, c.maxWidth);
        EXPECT_LE(size.x, c.maxWidth) << c.maxWidth;
        EXPECT_GE(size.y / line, c.minLines) << c.maxWidth;
    }
    EXPECT_EQ(_device->MeasureText(text, 14, full + 1).y, line);
    // Widths beyond any int: one line, as wide as the text.
    for (float huge : {3e9f, 1e30f, std::numeric_limits<float>::max()})
        EXPECT_EQ(_device->MeasureText(text, 14, huge), _device->MeasureText(text, 14)) << huge;
}

TEST_F(TextTest, BreaksAWordWiderThanTheLineBetweenCharacters) {
    // A renderer of the test's own on the same device, because Layout shows the text and width of
    // each line, where MeasureText gives only the total size.
    engine::TextRenderer text(*_device);
    // Two-byte letters: a break inside a letter would leave broken UTF-8 on both lines.
    const std::string word =
        "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\x84\xC3\x96\xC3\x9C";
    auto* block = text.Layout(word, 14, 25);
    ASSERT_NE(block, nullptr);
    // Ten letters must need at least three lines, so that more than one break is really tested.
    ASSERT_GT(block->lines.size(), 2u);
    std::string joined;
    for (const auto& l : block->lines) {
        EXPECT_TRUE(IsValidUtf8(l.text)) << l.text;
        EXPECT_FALSE(l.text.empty());
        EXPECT_LE(l.width, 25);
        joined += l.text;
    }
    // Breaking inside a word neither drops a letter nor adds a hyphen.
    EXPECT_EQ(joined, word);
    // Narrower than one letter: still one letter per line, never an empty line.
    auto* narrow = text.Layout("WWW", 14, 1);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->lines.size(), 3u);
}

TEST_F(TextTest, AlignmentPlacesEachLineAtThePosition) {
    struct Case {
        TextAlign align;
        float x;
    };
    // The same x is the left edge, the middle or the right edge of the text, depending on the
    // alignment.
    const Case cases[] = {{TextAlign::Left, 20}, {TextAlign::Center, 100}, {TextAlign::Right, 180}};
    for (const auto& c : cases) {
        _device->BeginFrame(Color::Black());
        _device->DrawText("Hello", 20, {c.x, 10}, {1, 0, 0, 1}, c.align);
        _device->EndFrame();
        auto [left, right] = InkColumns(*_device->CaptureFrame());
        ASSERT_LT(left, right);
        switch (c.align) {
            case TextAlign::Left:
                // The ink may start a few pixels inside the given position, as glyphs can have
                // blank space at their sides, but not before it. The right-aligned case mirrors
                // this.
                EXPECT_GE(left, 20);
                EXPECT_LE(left, 24);
                break;
            case TextAlign::Center:
                EXPECT_NEAR((left + right) / 2.0, 100, 3);
                break;
            case TextAlign::Right:
                EXPECT_LE(right, 180);
                EXPECT_GE(right, 176);
                break;
        }
    }
}

TEST_F(TextTest, TextTakesTheColourGiven) {
    _device->BeginFrame(Color::Black());
    _device->DrawText("Hello", 20, {10, 10}, {1, 0, 0, 1});
    _device->EndFrame();
    auto f = _device->CaptureFrame();
    int ink = 0;
    for (int y = 0; y < f->Height(); ++y)
        for (int x = 0; x < f->Width(); ++x) {
            auto p = f->At(x, y);
            // Red blended over black changes only the red channel, so even the soft edges of the
            // letters must have no green or blue.
            EXPECT_EQ(p.g, 0);
            EXPECT_EQ(p.b, 0);
            ink += p.r == 255;
        }
    // A blank frame would pass the checks above, so some fully red pixels are required too.
    EXPECT_GT(ink, 30);
}

TEST_F(TextTest, MalformedOrHugeTextDoesNotBreakDrawing) {
    // Has to exist before the drawing starts, as the error is looked up in it at the end.
    engine::LogCapture log;
    _device->BeginFrame(Color::Black());
    // 0xFF and 0xFE never occur in UTF-8, and the final 0xC3 lacks its second byte.
    _device->DrawText("\xFF\xFE broken \xC3", 14, {0, 0}, Color::White());
    EXPECT_GT(_device->MeasureText("\xFF\xFE broken \xC3", 14).x, 0);
    // Far above the largest font size: drawn at that size.
    _device->DrawText("A", 1e9f, {0, 0}, Color::White());
    EXPECT_LT(_device->LineHeight(1e9f), 2 * engine::TextRenderer::MAX_PIXELS);
    // A line far wider than any texture.
    _device->DrawText(std::string(400, 'W'), 500, {0, 0}, Color::White());
    _device->EndFrame();
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "Text line too large to draw"));
}

TEST_F(TextTest, UnusedTextsLeaveTheCache) {
    _device->BeginFrame(Color::Black());
    for (int i = 0; i < 50; ++i) _device->DrawText("label " + std::to_string(i), 12, {0, 0}, Color::White());
    _device->EndFrame();
    EXPECT_EQ(_device->CachedTextCount(), 50u);
    // Runs for KEEP_FRAMES + 2 frames. The labels are not drawn in any of them and drop out, while
    // "kept" is used in each and stays as the single entry.
    for (std::uint64_t i = 0; i <= engine::TextRenderer::KEEP_FRAMES + 1; ++i) {
        _device->BeginFrame(Color::Black());
        _device->DrawText("kept", 12, {0, 0}, Color::White());
        _device->EndFrame();
    }
    EXPECT_EQ(_device->CachedTextCount(), 1u);
    // Measuring outside any frame is bounded too.
    for (std::size_t i = 0; i < engine::TextRenderer::MAX_BLOCKS + 10; ++i)
        _device->MeasureText(std::to_string(i), 12);
    // No frame begins during the measuring, so the limit on the number of blocks has to hold
    // without frames passing.
    EXPECT_LE(_device->CachedTextCount(), engine::TextRenderer::MAX_BLOCKS);
}
