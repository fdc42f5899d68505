/*
 * Converts keys to their names and back through the EnumNames table, treating Key::None as no key.
 */
#include "engine/input/Key.h"

namespace engine {

std::string_view KeyName(Key key) {
    if (key == Key::None) return {};
    return EnumName(key);
}

std::optional<Key> KeyFromName(std::string_view name) {
    auto key = EnumFromName<Key>(name);
    if (key == Key::None) return std::nullopt;
    return key;
}

}  // namespace engine
