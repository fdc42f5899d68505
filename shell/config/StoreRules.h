#pragma once
// The target store's rules for children's apps, as its section of the shipped configuration says
// them, for code that has no configuration provider at hand (the grown-up's gate, the dress-up
// screen's start interstitial and quit button, the consent back end). Read once, on first use.
#include <optional>

#include "shell/config/MobileStoreConfig.h"

namespace shell {

class StoreRules {
public:
    // The target store's section; the defaults (the plain build) while the configuration cannot be
    // read: then the application does not start at all (its installation fails on the same file),
    // so only tools and tests that run without it meet them.
    static const MobileStoreConfig& Current();
    // Tests and tools set the rules here; nullopt reads the configuration again.
    static void SetForTests(std::optional<MobileStoreConfig> rules);
    // Whether the configuration could be read (false: Current() is the defaults).
    static bool FromConfiguration();
};

}  // namespace shell
