#pragma once
// A JSON resource read and parsed in one step, with the errors every reader reports the same way.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonResource {
    nlohmann::json doc;
    std::string label;  // the file name, for messages
    std::string stem;   // the file name without extension

    // Null, with an error logged, when the resource is missing ("<kind> \"path\" not found") or
    // is not JSON ("<file>: not valid JSON at line L, column C").
    static std::optional<JsonResource> Load(std::string_view path, std::string_view kind);
    // "line L, column C" of a byte offset in `text` (1-based).
    static std::string Position(std::string_view text, std::size_t byteOffset);
};

}  // namespace engine
