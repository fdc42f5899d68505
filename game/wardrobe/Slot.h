#pragma once
// The body slots an item can occupy; an item may occupy several at once.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/TypeOps.h"

namespace game {

enum class Slot : std::int32_t {
    Hair = 0,
    Hair2 = 1,
    Hats = 2,
    Bags = 3,
    Beards = 4,
    Shorts = 5,
    Shirt = 6,
    Tshirts = 7,
    Trousers = 8,
    Shoes = 9,
    Necklace = 10,
    Accessory = 11,
    Pet = 12,
    BackgroundPicture = 13,
    Glasses = 14,
    Jacket = 15,
    Hoody = 16,
    Eyes = 17,
    Watch = 18,
    NUM_OF = 19,  // the number of slots, not a slot
};

inline constexpr std::size_t SLOT_COUNT = static_cast<std::size_t>(Slot::NUM_OF);

// True for the values that name a slot (designer data may hold others).
constexpr bool IsValidSlot(Slot s) {
    return static_cast<std::int32_t>(s) >= 0 &&
           static_cast<std::int32_t>(s) < static_cast<std::int32_t>(Slot::NUM_OF);
}

}  // namespace game

// Scene files write slots by name. NUM_OF is left out: it is not a slot a file may name.
template <>
struct engine::EnumNames<game::Slot> {
    static constexpr std::array<std::string_view, game::SLOT_COUNT> names{
        "Hair",    "Hair2",    "Hats",  "Bags",     "Beards",    "Shorts", "Shirt",
        "Tshirts", "Trousers", "Shoes", "Necklace", "Accessory", "Pet",    "BackgroundPicture",
        "Glasses", "Jacket",   "Hoody", "Eyes",     "Watch"};
};
