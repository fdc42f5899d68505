#pragma once
// The kind of game, for the remote priority file.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ads {

enum class GameTypeId : std::int32_t {
    DressUp = 0,
    Quest = 1,
};

// The member name ("DressUp"), or the number for a value outside the enumeration.
std::string ToString(GameTypeId value);

}  // namespace ads

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<ads::GameTypeId> {
    static constexpr std::array<std::string_view, 2> names{"DressUp", "Quest"};
};
}  // namespace engine
