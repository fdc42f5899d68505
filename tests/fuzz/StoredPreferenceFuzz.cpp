// Values the web build finds in the page's storage, which the player or another script may have
// changed: anything reads as a value that writes back to the same text, or as nothing.
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/prefs/StoredPreference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::string_view text = fuzz::Text(data, size);
    auto value = engine::StoredPreference::Decode(text);
    if (!value) return 0;
    std::string again = value->isInt ? engine::StoredPreference::Encode(value->number)
                                     : engine::StoredPreference::Encode(value->text);
    auto reread = engine::StoredPreference::Decode(again);
    if (!reread || reread->isInt != value->isInt || reread->number != value->number || reread->text != value->text)
        std::abort();
    return 0;
}
