#include "shell/config/StoreId.h"

#include "engine/core/EnumNames.h"

namespace shell {

std::string_view StoreIdName(StoreId store) { return engine::EnumName(store); }

std::optional<StoreId> StoreIdFromName(std::string_view name) { return engine::EnumFromName<StoreId>(name); }

std::optional<StoreId> StoreIdFromValue(std::int64_t value) { return engine::EnumFromValue<StoreId>(value); }

}  // namespace shell
