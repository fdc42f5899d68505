/*
 * Turns an account into a market search link from its display name.
 */
#include "shell/config/AccountLinks.h"

#include <stdexcept>

#include "shell/config/BuildSettings.h"

namespace shell {

std::string AccountLinks::GetLinkOf(AccountId accountId) {
    const auto index = static_cast<std::size_t>(accountId);
    // A negative value wraps to a huge index and fails the size test, so the array access below
    // stays in range.
    if (AccountIdName(accountId).empty() || index >= BuildSettings::ACCOUNT_DISPLAY_NAMES.size()) {
        throw std::out_of_range("AccountLinks: no account with value " +
                                std::to_string(static_cast<std::int32_t>(accountId)));
    }
    std::string link = "market://search?q=pub:";
    for (char c : BuildSettings::ACCOUNT_DISPLAY_NAMES[index]) link += (c == ' ') ? '+' : c;
    return link;
}

}  // namespace shell
