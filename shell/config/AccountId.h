#pragma once
// The maker's publisher accounts in the stores; display names are in BuildSettings.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace shell {

enum class AccountId : std::int32_t {
    QuillfableGames = 0,
    QuillfableKids = 1,
    QuillfableStudio = 2,
    QuillfableArcade = 3,
    QuillfableLearning = 4,
};

// The enumerator's name ("QuillfableGames"); empty for a value outside the enumeration.
std::string_view AccountIdName(AccountId account);
std::optional<AccountId> AccountIdFromName(std::string_view name);
std::optional<AccountId> AccountIdFromValue(std::int64_t value);

}  // namespace shell

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<shell::AccountId> {
    static constexpr std::array<std::string_view, 5> names{"QuillfableGames", "QuillfableKids", "QuillfableStudio", "QuillfableArcade", "QuillfableLearning"};
};
}  // namespace engine
