#pragma once
// Ad formats. Interstitial, Reward, RewardedInterstitial and AppOpen are the full-screen ones.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ads {

enum class AdsType : std::uint8_t {
    Unknown = 0,               // no format
    Banner = 1,                // strip banner over the game
    Interstitial = 2,          // full screen between game moments, no reward
    Reward = 3,                // full-screen rewarded video
    RewardedInterstitial = 4,  // full-screen rewarded interstitial
    AppOpen = 5,               // full screen when the app comes back to the foreground
};

// The member name ("Banner"), or the number for a value outside the enumeration.
std::string ToString(AdsType value);

}  // namespace ads

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<ads::AdsType> {
    static constexpr std::array<std::string_view, 6> names{
        "Unknown", "Banner", "Interstitial", "Reward", "RewardedInterstitial", "AppOpen"};
};
}  // namespace engine
