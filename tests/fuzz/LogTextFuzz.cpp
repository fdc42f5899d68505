// Any outside text quoted for the log: one line, no byte a terminal acts on, short however long.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "engine/core/LogText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const std::size_t limit = size % 64;
    const std::string quoted = engine::LogText::Quote(text, limit);
    const std::string suffix = "... (" + std::to_string(text.size()) + " bytes)";
    if (quoted.size() > limit + suffix.size()) std::abort();
    for (unsigned char c : quoted)
        if (c < 0x20 || c == 0x7F) std::abort();
    // Printable ASCII that fits stays as it was.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (plain && text.size() <= limit && quoted != text) std::abort();
    return 0;
}
