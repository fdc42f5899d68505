/*
 * Puts a one-letter type tag and a colon before the value, and reads the tag back to choose the
 * type; a text that does not parse in full gives nothing.
 */
#include "engine/prefs/StoredPreference.h"

#include <charconv>

namespace engine {

std::string StoredPreference::Encode(int number) {
    return "i:" + std::to_string(number);
}

std::string StoredPreference::Encode(std::string_view text) {
    return "s:" + std::string(text);
}

std::optional<StoredPreference> StoredPreference::Decode(std::string_view stored) {
    if (stored.size() < 2 || stored[1] != ':') return std::nullopt;
    std::string_view body = stored.substr(2);
    StoredPreference value;
    if (stored[0] == 's') {
        value.text = std::string(body);
        return value;
    }
    if (stored[0] != 'i' || body.empty()) return std::nullopt;
    // from_chars takes no '+' and no spaces; the whole body must be the number.
    auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value.number);
    // A number outside int sets error, and trailing characters leave end short: "i:12x" stops at
    // the x and is refused.
    if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
    value.isInt = true;
    return value;
}

}  // namespace engine
