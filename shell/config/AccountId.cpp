/*
 * Forwards the name and number conversions of AccountId to the engine's generic enumeration
 * helpers, so no account is spelled out here.
 */
#include "shell/config/AccountId.h"

#include "engine/core/EnumNames.h"

namespace shell {

std::string_view AccountIdName(AccountId account) { return engine::EnumName(account); }

std::optional<AccountId> AccountIdFromName(std::string_view name) { return engine::EnumFromName<AccountId>(name); }

std::optional<AccountId> AccountIdFromValue(std::int64_t value) { return engine::EnumFromValue<AccountId>(value); }

}  // namespace shell
