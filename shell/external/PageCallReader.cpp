/*
 * Screens a page call rule by rule and stops at the first one it breaks, so a call with several
 * faults reports only the earliest. The combined name length comes first, then the two names, then
 * the optional argument, and the length checks bound the byte-by-byte scans that follow them. The
 * object name and the argument share one UTF-8 decoder. Nothing is kept between calls, and the
 * error text is written only on failure.
 */
#include "shell/external/PageCallReader.h"

namespace shell {
namespace {

// ASCII only, whatever the locale. A digit may stand anywhere but first: "Set2" passes, "2Set"
// does not.
bool IsIdentifier(std::string_view name) {
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

// The cast matters where char is signed: a UTF-8 lead byte such as 0xC3 would be negative and
// count as below 0x20.
bool HasControlCharacters(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

bool PageCallReader::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails here, before the loop below could read
        // past it.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                              (length == 4 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

bool PageCallReader::Check(const engine::PageCall& call, std::string& error) {
    const std::string& objectName = call.objectName;
    const std::string& operation = call.operation;
    // The 1 is the dot: names of 200 and 55 bytes make 256 and pass, one byte more fails.
    if (objectName.size() + 1 + operation.size() > MAX_NAME_BYTES) {
        error = "entry point name longer than " + std::to_string(MAX_NAME_BYTES) + " bytes";
        return false;
    }
    if (objectName.empty()) {
        error = "entry point name is not <object>.<operation>";
        return false;
    }
    if (!IsIdentifier(operation)) {
        error = "operation name is not an identifier";
        return false;
    }
    if (HasControlCharacters(objectName) || !IsValidUtf8(objectName)) {
        error = "object name is not plain text";
        return false;
    }
    // A missing argument ends the check; an empty one goes on and passes.
    if (!call.argument) return true;
    const std::string& argument = *call.argument;
    if (argument.size() > MAX_ARGUMENT_BYTES) {
        error = "argument longer than " + std::to_string(MAX_ARGUMENT_BYTES) + " bytes";
        return false;
    }
    // A NUL would cut the text wherever it meets C strings (the page's bridge, a log sink).
    if (argument.find('\0') != std::string::npos) {
        error = "argument holds a NUL character";
        return false;
    }
    if (!IsValidUtf8(argument)) {
        error = "argument is not UTF-8 text";
        return false;
    }
    return true;
}

}  // namespace shell
