// The one JSON reader: never throws, and a document it accepts writes back to text it accepts
// again with the same value.
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/resources/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::Text(data, size);
    engine::JsonError error;
    auto doc = engine::JsonText::Parse(text, error);
    if (!doc) {
        if (error.position.empty() || error.reason.empty() || error.byte > text.size() + 1) std::abort();
        return 0;
    }
    std::string written = doc->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    engine::JsonError again;
    auto reread = engine::JsonText::Parse(written, again);
    if (!reread || *reread != *doc) std::abort();
    return 0;
}
