/*
 * Checks how text is split into lines, using a made-up measuring function in place of a font, so
 * that the expected breaks can be worked out by hand. WrapText calls Monospace to learn the width
 * of a candidate line.
 */
#include "engine/render/TextWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::WrapText;

namespace {

// Ten pixels per character (a UTF-8 sequence counts once).
int Monospace(const std::string& line) {
    int n = 0;
    for (std::size_t i = 0; i < line.size(); i += engine::Utf8SequenceLength(line, i)) ++n;
    return n * 10;
}

// A maxWidth of 0 means no limit: only line breaks in the text split it.
struct WrapCase {
    const char* text;
    int maxWidth;
    std::vector<std::string> lines;
};

// For example "ab abcdefgh" at 40 pixels has room for four characters: "ab" stands alone, then the
// long word is cut into "abcd" and "efgh". The space at a break is dropped.
TEST(TextWrapTest, BreaksLikeTheDesktopLayout) {
    const std::vector<WrapCase> cases = {
        {"", 0, {""}},
        {"one line", 0, {"one line"}},
        {"a\nb", 0, {"a", "b"}},
        {"windows\r\nline", 0, {"windows", "line"}},
        {"trailing\n", 0, {"trailing", ""}},
        {"two words", 50, {"two", "words"}},
        {"fits exactly", 120, {"fits exactly"}},
        {"aa bb cc", 50, {"aa bb", "cc"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"ab abcdefgh", 40, {"ab", "abcd", "efgh"}},
        {"ééééé", 30, {"ééé", "éé"}},
        {"x", 1, {"x"}},  // at least one character per line
        {"p1\n\np3 p3", 20, {"p1", "", "p3", "p3"}},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(WrapText(c.text, c.maxWidth, Monospace), c.lines) << '"' << c.text << "\" at " << c.maxWidth;
}

TEST(TextWrapTest, BrokenUtf8StillAdvances) {
    // A lone continuation byte and a cut-off sequence count as one byte each.
    std::string text = "ab\x80" "cd\xE2\x82";
    std::vector<std::string> lines = WrapText(text, 20, Monospace);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(Monospace(l), 20);
        joined += l;
    }
    // Broken bytes are passed through unchanged, neither lost nor replaced.
    EXPECT_EQ(joined, text);
}

}  // namespace
