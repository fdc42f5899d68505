#pragma once
// Reads a call that the hosting web page makes into the game: the entry point's name
// "<object name>.<operation>" and its text argument. The page is outside input: names must be a
// plain object name and an identifier, the argument bounded, valid UTF-8 and free of NUL.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

struct PageCall {
    std::string objectName;
    std::string operation;
    std::string argument;
    bool operator==(const PageCall&) const = default;
};

class PageCallReader {
public:
    static constexpr std::size_t MAX_NAME_BYTES = 256;
    static constexpr std::size_t MAX_ARGUMENT_BYTES = 64 * 1024;

    // Nothing, with `error` telling why, for a malformed call.
    static std::optional<PageCall> Read(std::string_view callName, std::string_view argument, std::string& error);
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace shell
