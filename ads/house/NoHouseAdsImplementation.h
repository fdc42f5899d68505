#pragma once
// Stands where the house ad would close a store's adapter set but cannot: the store forbids
// promoting the maker's other games, or there is nothing to promote in it. Never ready, so the
// ads service answers at once instead of showing an empty window. ImplId "NoHouseAds".
#include <string>

#include "ads/house/ADummyAdsImplementation.h"

namespace ads {

class NoHouseAdsImplementation final : public ADummyAdsImplementation {
public:
    std::string ImplId() const override { return "NoHouseAds"; }
};

}  // namespace ads
