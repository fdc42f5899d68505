#pragma once
// Builds the SDK's request configuration and every ad request from the store's settings.
#include <optional>

#include "sdk/gma/AdRequest.h"
#include "sdk/gma/RequestConfiguration.h"
#include "shell/config/MobileStoreConfig.h"

namespace ads {

class AdmobRequestCreator {
public:
    // The one shared instance, made on first use.
    static AdmobRequestCreator& Inst();

    // Child-directed tag and test devices; logs the test-device list (ids are not secret).
    std::optional<sdk::gma::RequestConfiguration> CreateRequestConfiguration(
        const shell::MobileStoreConfig& mobileStoreConfig) const;
    // A new request for every load: "npa" = "1" and "max_ad_content_rating" = "G" when switched on.
    sdk::gma::AdRequest CreateAdRequest(const shell::MobileStoreConfig& mobileStoreConfig) const;

private:
    AdmobRequestCreator() = default;
};

}  // namespace ads
