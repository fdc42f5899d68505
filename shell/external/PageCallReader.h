#pragma once
// Checks a call that the hosting web page makes into the game (engine::PageCall) before anything
// acts on it. The page is outside input: the object name must be plain text, the operation an
// identifier, together at most MAX_NAME_BYTES as "<object>.<operation>"; an argument, when there
// is one, bounded, valid UTF-8 and free of NUL.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/PageCall.h"

namespace shell {

class PageCallReader {
public:
    static constexpr std::size_t MAX_NAME_BYTES = 256;
    static constexpr std::size_t MAX_ARGUMENT_BYTES = 64 * 1024;

    // False, with `error` telling why, for a malformed call.
    static bool Check(const engine::PageCall& call, std::string& error);
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace shell
