/*
 * Converts between Key values and their names through one table indexed by the enum's value, so
 * both directions agree on spelling. The table is built on the first call and lives until the
 * program ends.
 */
#include "engine/input/Key.h"

#include <array>
#include <string>

namespace engine {
namespace {

constexpr int KEY_COUNT = static_cast<int>(Key::Count);

const std::array<std::string, KEY_COUNT>& Names() {
    static const std::array<std::string, KEY_COUNT> names = [] {
        std::array<std::string, KEY_COUNT> n{};
        // Writing by offset needs A to Z to stay adjacent and in order in the enum: i = 2 puts "C"
        // at Key::C.
        for (int i = 0; i < 26; ++i)
            n[static_cast<int>(Key::A) + i] = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; ++i) n[static_cast<int>(Key::Alpha0) + i] = "Alpha" + std::to_string(i);
        n[static_cast<int>(Key::Escape)] = "Escape";
        n[static_cast<int>(Key::Space)] = "Space";
        n[static_cast<int>(Key::Return)] = "Return";
        n[static_cast<int>(Key::Backspace)] = "Backspace";
        n[static_cast<int>(Key::Tab)] = "Tab";
        n[static_cast<int>(Key::UpArrow)] = "UpArrow";
        n[static_cast<int>(Key::DownArrow)] = "DownArrow";
        n[static_cast<int>(Key::LeftArrow)] = "LeftArrow";
        n[static_cast<int>(Key::RightArrow)] = "RightArrow";
        return n;
    }();
    return names;
}

}  // namespace

std::string_view KeyName(Key key) {
    int index = static_cast<int>(key);
    // None is 0 and Count equals KEY_COUNT, so both fall outside the range read here.
    if (index <= 0 || index >= KEY_COUNT) return {};
    return Names()[index];
}

std::optional<Key> KeyFromName(std::string_view name) {
    // None's slot holds an empty string, as would a key left out of the table, so an empty name
    // must not reach the comparison.
    if (name.empty()) return std::nullopt;
    const auto& names = Names();
    for (int i = 1; i < KEY_COUNT; ++i)
        if (names[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace engine
