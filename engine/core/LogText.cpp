/*
 * Turns arbitrary bytes into a single line of readable log text. Quote takes one character at a
 * time, asks Utf8Sequence for the extent of anything beyond ASCII, and appends the character or an
 * escape. Backslashes pass through unchanged, so the result is for reading, not for decoding.
 */
#include "engine/core/LogText.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char HEX[] = "0123456789ABCDEF";

// Length of the well-formed UTF-8 sequence at the start of `s` (no overlongs, no surrogates,
// nothing above U+10FFFF), or 0 when it is not one; `code` gets its code point.
std::size_t Utf8Sequence(std::string_view s, std::uint32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t min = 0;
    // C0 and C1 could only begin overlong forms, and leads above F4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below the three-byte minimum of 0x800, so it is refused as overlong.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Code points a terminal or a log viewer acts on rather than shows.
bool Invisible(std::uint32_t code) {
    // C1 controls, line and paragraph separators, and marks that steer text direction.
    return (code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029 || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069) || code == 0x200E || code == 0x200F;
}

}  // namespace

std::string LogText::Quote(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit) + 16);
    std::size_t i = 0;
    std::string piece;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t used = 1;
        piece.clear();
        if (c == '\n') {
            piece = "\\n";
        } else if (c == '\r') {
            piece = "\\r";
        } else if (c == '\t') {
            piece = "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            piece = {'\\', 'x', HEX[c >> 4], HEX[c & 0xF]};
        } else if (c < 0x80) {
            piece.assign(1, static_cast<char>(c));
        } else {
            std::uint32_t code = 0;
            used = Utf8Sequence(text.substr(i), code);
            if (used == 0) {
                // Only the bad byte is consumed, so decoding resumes at the next: C3 41 gives
                // \xC3, then A.
                used = 1;
                piece = {'\\', 'x', HEX[c >> 4], HEX[c & 0xF]};
            } else if (Invisible(code)) {
                // Four digits are enough, since every code Invisible accepts is below 0x10000.
                piece = {'\\', 'u', HEX[(code >> 12) & 0xF], HEX[(code >> 8) & 0xF], HEX[(code >> 4) & 0xF], HEX[code & 0xF]};
            } else {
                piece.assign(text.substr(i, used));
            }
        }
        // Pieces go in whole or not at all, so no escape or character is cut. With a limit of 3,
        // "ab" and a newline stop after "ab", as the two-character escape would make 4. The length
        // note comes on top of the limit.
        if (out.size() + piece.size() > limit) break;
        out += piece;
        i += used;
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine
