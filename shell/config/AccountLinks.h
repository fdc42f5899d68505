#pragma once
// Store search links of the maker's publisher accounts.
#include <string>

#include "shell/config/AccountId.h"

namespace shell {

class AccountLinks {
public:
    // "market://search?q=pub:" + the account's display name with "+" for spaces.
    // Throws std::out_of_range for a value outside AccountId.
    static std::string GetLinkOf(AccountId accountId);
};

}  // namespace shell
