#pragma once
// Enumeration names for the command channel, from the engine's scene-file name tables (the same
// form ads/contracts/internal/EnumText.h reads above the shell).
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
template <class E>
struct EnumNames;
}

namespace shell::internal {

template <class E>
std::string EnumNameText(E value) {
    const auto& names = engine::EnumNames<E>::names;
    const auto number = static_cast<std::underlying_type_t<E>>(value);
    if (number >= 0 && static_cast<std::size_t>(number) < names.size()) return std::string(names[number]);
    return std::to_string(number);
}

// A member name in exact case, or the plain decimal value of a member.
template <class E>
std::optional<E> ParseEnumName(std::string_view text) {
    const auto& names = engine::EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<E>(i);
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::size_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    if (number >= names.size()) return std::nullopt;
    return static_cast<E>(number);
}

}  // namespace shell::internal
