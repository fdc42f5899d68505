/*
 * Keeps one process-wide copy of the target store's rules, filled by the first Current() and
 * returned by reference from then on. An empty optional is the signal to read, which
 * SetForTests(nullopt) uses to force another read.
 */
#include "shell/config/StoreRules.h"

#include <exception>

#include "shell/config/AppConfigProvider.h"
#include "shell/config/TargetStore.h"

namespace shell {
namespace {

struct Cache {
    std::optional<MobileStoreConfig> rules;
    bool fromConfiguration = false;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

void Read(Cache& cache) {
    // Defaults go in first, so Current() has a value to dereference when the read throws, and a
    // failed read is not repeated.
    cache.rules = MobileStoreConfig{};
    cache.fromConfiguration = false;
    try {
        AppConfigProvider provider;
        const auto& configs = provider.AppConfig().MobileStoreConfigs;
        // Set before the lookup: a configuration without a section for this store still counts as
        // read.
        cache.fromConfiguration = true;
        if (auto it = configs.find(TargetStore::StoreId()); it != configs.end()) cache.rules = it->second;
    } catch (const std::exception&) {
        // Defaults; see the header.
    }
}

}  // namespace

const MobileStoreConfig& StoreRules::Current() {
    Cache& cache = TheCache();
    if (!cache.rules) Read(cache);
    return *cache.rules;
}

void StoreRules::SetForTests(std::optional<MobileStoreConfig> rules) {
    Cache& cache = TheCache();
    cache.rules = std::move(rules);
    cache.fromConfiguration = false;
}

bool StoreRules::FromConfiguration() {
    // Triggers the read that sets the flag; rules given to SetForTests leave it false.
    Current();
    return TheCache().fromConfiguration;
}

}  // namespace shell
