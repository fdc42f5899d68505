/*
 * Translates the store's settings into SDK builder calls. It keeps no state between calls, so one
 * instance can serve all the scripts.
 */
#include "ads/networks/admob/AdmobRequestCreator.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/log/Log.h"

namespace ads {

AdmobRequestCreator& AdmobRequestCreator::Inst() {
    // C++ initialises a function-local static once, even when first calls come from several
    // threads.
    static AdmobRequestCreator instance;
    return instance;
}

std::optional<sdk::gma::RequestConfiguration> AdmobRequestCreator::CreateRequestConfiguration(
    const shell::MobileStoreConfig& config) const {
    sdk::gma::RequestConfiguration::Builder builder;
    // When the switch is off the tag is left unset, which is not the same as setting it to False.
    if (config.Admob_useSetTagForChildDirectedTreatmentTrue)
        builder.SetTagForChildDirectedTreatment(sdk::gma::TagForChildDirectedTreatment::True);
    engine::Log::Info(fmt::format("AdMob: mobileStoreConfig.Admob_testDevices = {}", config.Admob_testDevices));
    engine::Log::Info(
        fmt::format("AdMob: mobileStoreConfig.Admob_testDevicesCnt = {}", config.Admob_testDevices.size()));
    builder.SetTestDeviceIds(config.Admob_testDevices);
    return builder.build();
}

sdk::gma::AdRequest AdmobRequestCreator::CreateAdRequest(const shell::MobileStoreConfig& config) const {
    sdk::gma::AdRequest::Builder builder;
    // "npa" asks Google for non-personalised ads; when the switch is off the key is absent rather
    // than "0".
    if (config.Admob_useNpa) builder.AddExtra("npa", "1");
    if (config.Admob_useMaxContentRatingG) builder.AddExtra("max_ad_content_rating", "G");
    return builder.Build();
}

}  // namespace ads
