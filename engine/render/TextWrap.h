#pragma once
// Line breaking of UTF-8 text for a measure of the caller's (a font at one size): lines break at
// "\n" ("\r\n" too) and, with a positive width, between words; a word wider than the line is
// broken between characters, at least one per line. The desktop's TextRenderer and the web
// build's canvas text both lay out with it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Width in pixels of one line of text.
using TextMeasure = std::function<int(const std::string& line)>;

// `maxWidth` <= 0: no wrapping. Every paragraph gives at least one line (an empty one too).
std::vector<std::string> WrapText(std::string_view text, int maxWidth, const TextMeasure& measure);

// Bytes in the UTF-8 sequence at `at`; a broken sequence counts as one byte.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t at);

}  // namespace engine
