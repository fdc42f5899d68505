#pragma once
// A second house-ad adapter over the same view as BackFillImplementation, differing only in its
// identity: ImplId "CrossPromo", PriorityId "crosspromo", Description "Not supported".
#include <string>

#include "ads/house/HouseAdImplementation.h"

namespace ads {

class CrossPromoImplementation : public HouseAdImplementation {
public:
    explicit CrossPromoImplementation(CrossPromoAdsView* crossPromoAdsView) : HouseAdImplementation(crossPromoAdsView) {}

    std::string ImplId() const override { return "CrossPromo"; }
    std::string Description() const override { return "Not supported"; }
    std::string PriorityId() const override { return "crosspromo"; }
};

}  // namespace ads
