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
    explicit BackFillImplementation(CrossPromoAdsView* crossPromoAdsView) : HouseAdImplementation(crossPromoAdsView) {}

    std::string ImplId() const override { return "BackFill"; }
    std::string Description() const override { return ""; }
    std::string PriorityId() const override { return "backfill"; }
    // Also logs the device language that decides the house ads' texts.
    void Init(const std::vector<AdsType>& adsTypes) override;
};

}  // namespace ads
