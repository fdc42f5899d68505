#pragma once
// The one way text from outside the program (a download, a cached or designer file, a page call,
// an SDK's message) goes into a log line: it can neither break the line, forge another one, nor
// drive the terminal, and a huge text costs a short line.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class LogText {
public:
    // Bytes of escaped text a line keeps of one outside text by default.
    static constexpr std::size_t DEFAULT_LIMIT = 200;

    // `text` with every control byte escaped ("\n", "\r", "\t", otherwise "\xNN", as bytes of
    // broken UTF-8 are), C1 controls and the line, paragraph and direction marks of Unicode as
    // "\uXXXX". At most `limit` bytes of the escaped text are kept; a cut text ends in
    // "... (N bytes)" with N the size of the whole text. No quote marks are added.
    static std::string Quote(std::string_view text, std::size_t limit = DEFAULT_LIMIT);
};

}  // namespace engine
