#pragma once
// The target store's shipped rules with the consent requests untagged, for the length of a test:
// the UMP flow where a form comes at start (a store whose section leaves the under-age tag off).
#include <optional>

#include "shell/config/AppConfigProvider.h"
#include "shell/config/StoreRules.h"

namespace test {

class UntaggedConsent {
public:
    UntaggedConsent() {
        shell::MobileStoreConfig rules = shell::StoreRules::Current();
        rules.Consent_tagForUnderAgeOfConsent = false;
        shell::StoreRules::SetForTests(rules);
    }
    ~UntaggedConsent() { shell::StoreRules::SetForTests(std::nullopt); }
    UntaggedConsent(const UntaggedConsent&) = delete;
    UntaggedConsent& operator=(const UntaggedConsent&) = delete;
};

}  // namespace test
