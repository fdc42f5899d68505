#pragma once
#include <cstddef>
#include <string>
#include <type_traits>

namespace engine {
template <class E>
struct EnumNames;  // specialised beside each enumeration
}

namespace ads::internal {

// The member name from the enumeration's scene-file name table, or the number for a value
// outside it (as a corrupt setting may hold).
template <class E>
std::string EnumText(E value) {
    const auto& names = engine::EnumNames<E>::names;
    // Promoted, so that a one-byte enumeration prints as a number rather than a character.
    auto number = +static_cast<std::underlying_type_t<E>>(value);
    bool negative = false;
    if constexpr (std::is_signed_v<std::underlying_type_t<E>>) negative = number < 0;
    if (!negative && static_cast<std::size_t>(number) < names.size()) return std::string(names[number]);
    return std::to_string(number);
}

}  // namespace ads::internal
