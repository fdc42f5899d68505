#pragma once
// The one way JSON text becomes a document: every error of the parser (bad syntax, a number no
// double can hold, nesting too deep to handle safely) comes back with its position.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonError {
    std::size_t byte = 0;  // 1-based: the character that broke the text (one past the end for a cut text)
    std::string position;  // "line L, column C"
    std::string reason;    // e.g. "syntax error while parsing object - unexpected end of input; expected '}'"
};

class JsonText {
public:
    // Arrays and objects nested deeper than this are refused: copying, comparing or writing such
    // a document recurses once per level.
    static constexpr std::size_t MaxDepth = 256;

    // The document, or nothing with `error` filled in.
    static std::optional<nlohmann::json> Parse(std::string_view text, JsonError& error);
    // "line L, column C" (both 1-based) of the character at `byteOffset` (0-based); an offset past
    // the end names the place just after the last character.
    static std::string Position(std::string_view text, std::size_t byteOffset);
};

}  // namespace engine
