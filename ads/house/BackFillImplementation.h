#pragma once
// Shows the program's own house ads through the house-ad view: ready for every format it was
// initialised with, so the ads service always has an adapter to fall back on. Last adapter of
// every store's set that has ads. ImplId "BackFill", PriorityId "backfill".
#include <string>
#include <vector>

#include "ads/house/HouseAdImplementation.h"

namespace ads {

class BackFillImplementation : public HouseAdImplementation {
public:
    // Without `banner` the house banner is never ready (a store that forbids it).
    explicit BackFillImplementation(CrossPromoAdsView* crossPromoAdsView, bool banner = true)
        : HouseAdImplementation(crossPromoAdsView), _banner(banner) {}

    std::string ImplId() const override { return "BackFill"; }
    std::string Description() const override { return ""; }
    std::string PriorityId() const override { return "backfill"; }
    // Also logs the device language that decides the house ads' texts.
    void Init(const std::vector<AdsType>& adsTypes) override;

private:
    bool _banner;
};

}  // namespace ads
