#include "ads/adapter_set/AdsImplementations.h"

#include <memory>

#include "ads/networks/admob/AdmobImplementation.h"
#include "ads/networks/kidoz/KidozImplementation.h"
#include "ads/networks/oryxads/OryxAdsImplementation.h"

namespace ads {

ImplementationList AdsImplementations::Create(engine::DiContainer& container) {
    ImplementationList list;
    // One line per network adapter, in build order (AdMob, Kidoz, OryxAds), as each one lands.
    list.push_back(std::make_shared<AdmobImplementation>(container));
    list.push_back(std::make_shared<KidozImplementation>(container));
    list.push_back(std::make_shared<OryxAdsImplementation>(container));
    return list;
}

}  // namespace ads
