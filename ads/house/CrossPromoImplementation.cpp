/*
 * Answers the ads service's calls for house ads by passing shows, banner and size requests
 * straight to the view. Readiness is the exception: it comes from the list given to Init, so
 * nothing is ready before that call. The view pointer is borrowed and used without a check, so it
 * must not be null and must outlive this object.
 */
#include "ads/house/CrossPromoImplementation.h"

#include <algorithm>

#include "ads/house/CrossPromoAdsView.h"

namespace ads {

CrossPromoImplementation::CrossPromoImplementation(CrossPromoAdsView* crossPromoAdsView) : _crossPromoAdsView(crossPromoAdsView) {}

std::string CrossPromoImplementation::ImplId() const { return "CrossPromo"; }
std::string CrossPromoImplementation::Description() const { return "Not supported"; }
std::string CrossPromoImplementation::PriorityId() const { return "crosspromo"; }

void CrossPromoImplementation::Init(const std::vector<AdsType>& adsTypes) {
    // A second Init replaces the list. The view's Init throws when the store has no button colour,
    // and that reaches the caller.
    _initedAdsTypes = adsTypes;
    _crossPromoAdsView->Init();
}

void CrossPromoImplementation::ShowReward(RewardCloseCallback closeCallback) {
    _crossPromoAdsView->ShowReward(std::move(closeCallback));
}
void CrossPromoImplementation::ShowRewardedInterstitial(RewardCloseCallback closeCallback) {
    _crossPromoAdsView->ShowRewardedInterstitial(std::move(closeCallback));
}
void CrossPromoImplementation::ShowInterstitial(CloseCallback closeCallback) {
    _crossPromoAdsView->ShowInterstitial(std::move(closeCallback));
}
// There is no app-open window to wait for, so the close is reported at once.
void CrossPromoImplementation::ShowAppOpen(CloseCallback closeCallback) { InvokeIfSet(closeCallback); }
void CrossPromoImplementation::ShowBanner() { _crossPromoAdsView->ShowBanner(); }
void CrossPromoImplementation::HideBanner() { _crossPromoAdsView->HideBanner(); }
engine::Vector2 CrossPromoImplementation::GetBannerSize() const { return _crossPromoAdsView->GetBannerSize(); }
bool CrossPromoImplementation::AppOpen_IsPaused() const { return false; }
void CrossPromoImplementation::SetAppOpen_IsPaused(bool) {}

bool CrossPromoImplementation::IsReadyForShow(AdsType adsType) const {
    // Ready means listed at Init, not that a window exists; the view can still throw on the show.
    return _initedAdsTypes &&
           std::find(_initedAdsTypes->begin(), _initedAdsTypes->end(), adsType) != _initedAdsTypes->end();
}

bool CrossPromoImplementation::IsExecutionNow(AdsType adsType) const { return _crossPromoAdsView->IsWindowActive(adsType); }
// Nothing is owned here, so nothing is released.
void CrossPromoImplementation::Dispose() {}

}  // namespace ads
