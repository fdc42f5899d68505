/*
 * Breaks text into lines that fit a width, in whatever unit the measuring function counts.
 * WrapText splits at newlines, and each paragraph is then filled greedily word by word, cutting a
 * word only when it is too wide for a line of its own. Every paragraph gives at least one line, so
 * blank lines are kept.
 */
#include "engine/render/TextWrap.h"

namespace engine {
namespace {

void WrapParagraph(std::string_view paragraph, int maxWidth, const TextMeasure& measure,
                   std::vector<std::string>& out) {
    if (maxWidth <= 0) {
        out.emplace_back(paragraph);
        return;
    }
    std::string line;
    // Tells a line that holds an empty word from one not begun, so leading and doubled spaces
    // survive; only the space at a break is dropped.
    bool lineStarted = false;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        std::string word(paragraph.substr(start, end - start));
        start = end + 1;

        std::string candidate = lineStarted ? line + " " + word : word;
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
            lineStarted = true;
            continue;
        }
        if (lineStarted) out.push_back(std::move(line));
        line.clear();
        lineStarted = true;
        if (measure(word) <= maxWidth) {
            line = std::move(word);
            continue;
        }
        // With room for three one-unit letters, "abcdefg" gives "abc" and "def", and "g" stays
        // open for the next word. An empty line takes its first character even if too wide, so the
        // loop cannot stall.
        for (std::size_t i = 0; i < word.size();) {
            std::size_t n = Utf8SequenceLength(word, i);
            std::string longer = line + word.substr(i, n);
            if (!line.empty() && measure(longer) > maxWidth) {
                out.push_back(std::move(line));
                line = word.substr(i, n);
            } else {
                line = std::move(longer);
            }
            i += n;
        }
    }
    out.push_back(std::move(line));
}

}  // namespace

// Needs `at` inside the string. Broken or cut-off sequences count as one byte, so callers still
// advance and never run past the end.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t at) {
    unsigned char lead = static_cast<unsigned char>(s[at]);
    std::size_t n = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    if (at + n > s.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
    return n;
}

std::vector<std::string> WrapText(std::string_view text, int maxWidth, const TextMeasure& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets "a\n" give a second, empty line, and empty text one empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        WrapParagraph(paragraph, maxWidth, measure, lines);
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
