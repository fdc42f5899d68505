#include "shell/config/AccountId.h"

#include <array>

namespace shell {
namespace {
constexpr std::array<AccountId, 5> ALL = {
    AccountId::QuillfableGames,  AccountId::QuillfableKids,     AccountId::QuillfableStudio,
    AccountId::QuillfableArcade, AccountId::QuillfableLearning,
};
}  // namespace

std::string_view AccountIdName(AccountId account) {
    switch (account) {
        case AccountId::QuillfableGames: return "QuillfableGames";
        case AccountId::QuillfableKids: return "QuillfableKids";
        case AccountId::QuillfableStudio: return "QuillfableStudio";
        case AccountId::QuillfableArcade: return "QuillfableArcade";
        case AccountId::QuillfableLearning: return "QuillfableLearning";
    }
    return {};
}

std::optional<AccountId> AccountIdFromName(std::string_view name) {
    for (AccountId account : ALL) {
        if (AccountIdName(account) == name) return account;
    }
    return std::nullopt;
}

std::optional<AccountId> AccountIdFromValue(std::int64_t value) {
    for (AccountId account : ALL) {
        if (static_cast<std::int64_t>(account) == value) return account;
    }
    return std::nullopt;
}

}  // namespace shell
