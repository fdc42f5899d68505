#include "shell/config/StoreId.h"

namespace shell {

std::string_view StoreIdName(StoreId store) {
    switch (store) {
        case StoreId::DEFAULT: return "DEFAULT";
        case StoreId::STORE_GOOGLEPLAY: return "STORE_GOOGLEPLAY";
        case StoreId::STORE_APPSTORE: return "STORE_APPSTORE";
        case StoreId::STORE_AMAZON: return "STORE_AMAZON";
        case StoreId::STORE_HUAWEI: return "STORE_HUAWEI";
        case StoreId::STORE_YANDEX: return "STORE_YANDEX";
        case StoreId::STORE_CRAZY: return "STORE_CRAZY";
        case StoreId::STORE_PIX: return "STORE_PIX";
        case StoreId::STORE_DISTRIBUTION: return "STORE_DISTRIBUTION";
    }
    return {};
}

std::optional<StoreId> StoreIdFromName(std::string_view name) {
    for (StoreId store : ALL_STORE_IDS) {
        if (StoreIdName(store) == name) return store;
    }
    return std::nullopt;
}

std::optional<StoreId> StoreIdFromValue(std::int64_t value) {
    for (StoreId store : ALL_STORE_IDS) {
        if (static_cast<std::int64_t>(store) == value) return store;
    }
    return std::nullopt;
}

}  // namespace shell
