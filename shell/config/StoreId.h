#pragma once
// The stores one code base is built for, and their names as written in configuration files.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace shell {

enum class StoreId : std::int32_t {
    DEFAULT = 0,             // none in particular
    STORE_GOOGLEPLAY = 1,    // Google Play
    STORE_APPSTORE = 2,      // App Store
    STORE_AMAZON = 3,        // Amazon
    STORE_HUAWEI = 4,        // Huawei AppGallery
    STORE_YANDEX = 5,        // Yandex games portal
    STORE_CRAZY = 6,         // CrazyGames portal
    STORE_PIX = 7,           // GamePix portal
    STORE_DISTRIBUTION = 8,  // GameDistribution portal
};

// Every store in value order, for tables and checks over all of them.
inline constexpr std::array<StoreId, 9> ALL_STORE_IDS = {
    StoreId::DEFAULT,     StoreId::STORE_GOOGLEPLAY, StoreId::STORE_APPSTORE,
    StoreId::STORE_AMAZON, StoreId::STORE_HUAWEI,    StoreId::STORE_YANDEX,
    StoreId::STORE_CRAZY, StoreId::STORE_PIX,        StoreId::STORE_DISTRIBUTION,
};

// The enumerator's name ("STORE_GOOGLEPLAY"); empty for a value outside the enumeration.
std::string_view StoreIdName(StoreId store);
// The store of an enumerator name, exact case; nothing for any other text.
std::optional<StoreId> StoreIdFromName(std::string_view name);
// The store of a numeric value; nothing outside the enumeration.
std::optional<StoreId> StoreIdFromValue(std::int64_t value);

}  // namespace shell

namespace engine {
template <class E>
struct EnumNames;
// Scene files write stores by name ("STORE_GOOGLEPLAY").
template <>
struct EnumNames<shell::StoreId> {
    static constexpr std::array<std::string_view, 9> names{
        "DEFAULT",      "STORE_GOOGLEPLAY", "STORE_APPSTORE", "STORE_AMAZON",      "STORE_HUAWEI",
        "STORE_YANDEX", "STORE_CRAZY",      "STORE_PIX",      "STORE_DISTRIBUTION"};
};
}  // namespace engine
