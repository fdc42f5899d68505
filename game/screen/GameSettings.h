#pragma once
// Settings of the dress-up screen that are not program logic.
#include <string_view>

namespace game {

struct GameSettings {
    // The privacy-policy document, a plain-text file on the maker's web site. PLACEHOLDER host:
    // shell/config/BuildSettings.h has no address of the maker's site yet; once it has one, the
    // address belongs there.
    static constexpr std::string_view PRIVACY_POLICY_URL = "https://www.quillfable.com/privacy-policy.txt";
};

}  // namespace game
