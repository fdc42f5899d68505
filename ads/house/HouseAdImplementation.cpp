/*
 * Adapts the ads interface to the house-ad view: shows and banner calls are forwarded, while
 * readiness is answered from the list kept by Init.
 */
#include "ads/house/HouseAdImplementation.h"

#include <algorithm>

#include "ads/house/CrossPromoAdsView.h"

namespace ads {

void HouseAdImplementation::Init(const std::vector<AdsType>& adsTypes) {
    _initedAdsTypes = adsTypes;
    _crossPromoAdsView->Init();
}

void HouseAdImplementation::ShowReward(RewardCloseCallback closeCallback) {
    _crossPromoAdsView->ShowReward(std::move(closeCallback));
}
void HouseAdImplementation::ShowRewardedInterstitial(RewardCloseCallback closeCallback) {
    _crossPromoAdsView->ShowRewardedInterstitial(std::move(closeCallback));
}
void HouseAdImplementation::ShowInterstitial(CloseCallback closeCallback) {
    _crossPromoAdsView->ShowInterstitial(std::move(closeCallback));
}
// Invoked straight away so that a caller waiting for the close can carry on.
void HouseAdImplementation::ShowAppOpen(CloseCallback closeCallback) { InvokeIfSet(closeCallback); }
void HouseAdImplementation::ShowBanner() { _crossPromoAdsView->ShowBanner(); }
void HouseAdImplementation::HideBanner() { _crossPromoAdsView->HideBanner(); }
engine::Vector2 HouseAdImplementation::GetBannerSize() const { return _crossPromoAdsView->GetBannerSize(); }

bool HouseAdImplementation::IsReadyForShow(AdsType adsType) const {
    // The optional is tested first because it is empty before Init. After Init with Reward and
    // Interstitial, RewardedInterstitial is not ready.
    return _initedAdsTypes &&
           std::find(_initedAdsTypes->begin(), _initedAdsTypes->end(), adsType) != _initedAdsTypes->end();
}

bool HouseAdImplementation::IsExecutionNow(AdsType adsType) const {
    // Asked of the view each time, so no running state has to be kept in step here.
    return _crossPromoAdsView->IsWindowActive(adsType);
}

}  // namespace ads
