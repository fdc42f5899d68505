/*
 * Translates stores to and from names and numbers. Both reverse lookups scan ALL_STORE_IDS, so a
 * new store must join that list as well as the name table.
 */
#include "shell/config/StoreId.h"

namespace shell {

std::string_view StoreIdName(StoreId store) {
    const auto& names = engine::EnumNames<StoreId>::names;
    const auto index = static_cast<std::size_t>(store);
    return store >= StoreId::DEFAULT && index < names.size() ? names[index] : std::string_view{};
}

std::optional<StoreId> StoreIdFromName(std::string_view name) {
    for (StoreId store : ALL_STORE_IDS) {
        if (StoreIdName(store) == name) return store;
    }
    return std::nullopt;
}

std::optional<StoreId> StoreIdFromValue(std::int64_t value) {
    for (StoreId store : ALL_STORE_IDS) {
        // Compared in 64 bits, so 4294967297 is not cut down to 1.
        if (static_cast<std::int64_t>(store) == value) return store;
    }
    return std::nullopt;
}

}  // namespace shell
