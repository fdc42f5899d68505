#pragma once
// Commands the game sends to its hosting web page; the page's function has the command's name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

enum class ExternalSendingCmdId : std::int32_t {
    None = 0,
    GetCurrentLanguage = 1,
    GetCurrentDomain = 2,
    ExecuteFocusWatcher = 3,
    GetAutentificationState = 4,
    ShowAutentification = 5,
    ShowAdsInterstitial = 6,
    ShowAdsReward = 7,
    ShowBanner = 8,
    GetRateAvailiableState = 9,
    ShowRateNative = 10,
    GamePlayStart = 11,
    GamePlayStop = 12,
};

// The member name ("ShowAdsReward"), or the number for a value outside the enumeration.
std::string ToString(ExternalSendingCmdId value);

}  // namespace shell

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<shell::ExternalSendingCmdId> {
    static constexpr std::array<std::string_view, 13> names{
        "None",          "GetCurrentLanguage",      "GetCurrentDomain",       "ExecuteFocusWatcher",
        "GetAutentificationState", "ShowAutentification", "ShowAdsInterstitial", "ShowAdsReward",
        "ShowBanner",    "GetRateAvailiableState",  "ShowRateNative",         "GamePlayStart",
        "GamePlayStop"};
};
}  // namespace engine
