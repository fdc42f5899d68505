#include "shell/external/PageCallReader.h"

namespace shell {
namespace {

bool IsIdentifier(std::string_view name) {
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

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
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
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

std::optional<PageCall> PageCallReader::Read(std::string_view callName, std::string_view argument,
                                             std::string& error) {
    if (callName.size() > MAX_NAME_BYTES) {
        error = "entry point name longer than " + std::to_string(MAX_NAME_BYTES) + " bytes";
        return std::nullopt;
    }
    const std::size_t dot = callName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        error = "entry point name is not <object>.<operation>";
        return std::nullopt;
    }
    const std::string_view objectName = callName.substr(0, dot);
    const std::string_view operation = callName.substr(dot + 1);
    if (!IsIdentifier(operation)) {
        error = "operation name is not an identifier";
        return std::nullopt;
    }
    if (HasControlCharacters(objectName) || !IsValidUtf8(objectName)) {
        error = "object name is not plain text";
        return std::nullopt;
    }
    if (argument.size() > MAX_ARGUMENT_BYTES) {
        error = "argument longer than " + std::to_string(MAX_ARGUMENT_BYTES) + " bytes";
        return std::nullopt;
    }
    // A NUL would cut the text wherever it meets C strings (the page's bridge, a log sink).
    if (argument.find('\0') != std::string_view::npos) {
        error = "argument holds a NUL character";
        return std::nullopt;
    }
    if (!IsValidUtf8(argument)) {
        error = "argument is not UTF-8 text";
        return std::nullopt;
    }
    return PageCall{std::string(objectName), std::string(operation), std::string(argument)};
}

}  // namespace shell
