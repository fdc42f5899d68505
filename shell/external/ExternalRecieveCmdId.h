#pragma once
// Commands the hosting web page sends to the game, as OnExternalCmdRecieved carries them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

enum class ExternalRecieveCmdId : std::int32_t {
    None = 0,
    Inited = 1,
    SetCurrentLanguage = 2,
    SetDomain = 3,
    Focused = 4,
    UnFocus = 5,
    SetUserAutentificatedState = 6,
    OnAutentificationClose = 7,
    OnAdsInterstitialOpen = 8,
    OnAdsInterstitialClose = 9,
    OnAdsInterstitialFailed = 10,
    OnAdsRewardOpen = 11,
    OnAdsRewardClose = 12,
    OnAdsRewardRecieved = 13,
    OnAdsRewardFailed = 14,
    OnRateState = 15,
    UserLogined = 16,
};

// The member name, or the number for a value outside the enumeration.
std::string ToString(ExternalRecieveCmdId value);
// A member name in exact case ("UnFocus") or the decimal value of a member ("13"). Nothing for
// any other text: a number that names no member, signs, spaces, other cases.
std::optional<ExternalRecieveCmdId> ParseExternalRecieveCmdId(std::string_view text);

}  // namespace shell

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<shell::ExternalRecieveCmdId> {
    static constexpr std::array<std::string_view, 17> names{
        "None",
        "Inited",
        "SetCurrentLanguage",
        "SetDomain",
        "Focused",
        "UnFocus",
        "SetUserAutentificatedState",
        "OnAutentificationClose",
        "OnAdsInterstitialOpen",
        "OnAdsInterstitialClose",
        "OnAdsInterstitialFailed",
        "OnAdsRewardOpen",
        "OnAdsRewardClose",
        "OnAdsRewardRecieved",
        "OnAdsRewardFailed",
        "OnRateState",
        "UserLogined"};
};
}  // namespace engine
