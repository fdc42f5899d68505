#pragma once
// Keyboard keys the game and its tools react to. Names follow the usual game-engine key codes
// ("Escape", "UpArrow", "A", "Alpha0"), which is also how scripts spell them.
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine {

enum class Key {
    None,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    // clang-format on
    Escape,  // also the Android back key
    Space,
    Return,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Count  // number of keys, not a key
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::Key> {
    // clang-format off
    static constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> names{
        "None",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
        "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
        "Escape", "Space", "Return", "Backspace", "Tab", "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};
    // clang-format on
    static_assert(!names.back().empty(), "a key without a name");
};

namespace engine {

// "Escape" for Key::Escape; "" for None and Count.
std::string_view KeyName(Key key);
// Exact, case-sensitive name as KeyName gives it; nullopt for anything else, including "None".
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
