// The text forms of the ad enumerations, from the name tables the scene files use.
#include <string>
#include <type_traits>

#include "ads/contracts/AdsType.h"
#include "ads/contracts/Align.h"
#include "ads/contracts/BannerPos.h"
#include "ads/contracts/GameTypeId.h"

namespace ads {
namespace {

template <class E>
std::string NameOf(E value) {
    const auto& names = engine::EnumNames<E>::names;
    // Promoted, so that a one-byte enumeration prints as a number rather than a character.
    auto number = +static_cast<std::underlying_type_t<E>>(value);
    bool negative = false;
    if constexpr (std::is_signed_v<std::underlying_type_t<E>>) negative = number < 0;
    if (!negative && static_cast<std::size_t>(number) < names.size()) return std::string(names[number]);
    return std::to_string(number);
}

}  // namespace

std::string ToString(AdsType value) { return NameOf(value); }
std::string ToString(BannerPos value) { return NameOf(value); }
std::string ToString(Align value) { return NameOf(value); }
std::string ToString(GameTypeId value) { return NameOf(value); }

}  // namespace ads
