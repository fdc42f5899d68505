#pragma once
// The one form of an enumeration's names: a specialisation of EnumNames beside the enumeration,
// with the names in value order starting at 0. Scene files, the configuration and log lines all
// read and write names through it.
//
//   template <> struct engine::EnumNames<Fit> {
//       static constexpr std::array<std::string_view, 2> names{"Width", "Height"};
//   };
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E>
struct EnumNames {
    static constexpr std::array<std::string_view, 0> names{};
};

// The member's name; empty for a value outside the table.
template <class E>
std::string_view EnumName(E value) {
    const auto& names = EnumNames<E>::names;
    auto number = static_cast<std::underlying_type_t<E>>(value);
    if (!std::in_range<std::size_t>(number) || static_cast<std::size_t>(number) >= names.size()) return {};
    return names[static_cast<std::size_t>(number)];
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The member with this number, if the table has one.
template <class E>
std::optional<E> EnumFromValue(std::int64_t value) {
    if (value < 0 || !std::in_range<std::size_t>(value) ||
        static_cast<std::size_t>(value) >= EnumNames<E>::names.size())
        return std::nullopt;
    return static_cast<E>(value);
}

// The name, or the number for a value outside the table (as a corrupt setting may hold).
template <class E>
std::string EnumText(E value) {
    std::string_view name = EnumName(value);
    // Promoted, so that a one-byte enumeration prints as a number rather than a character.
    return name.empty() ? std::to_string(+static_cast<std::underlying_type_t<E>>(value)) : std::string(name);
}

}  // namespace engine
