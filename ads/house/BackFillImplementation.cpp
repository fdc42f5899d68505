#include "ads/house/BackFillImplementation.h"

#include <algorithm>

#include "ads/house/CrossPromoAdsView.h"
#include "ads/house/CrossPromoLocalizator.h"
#include "engine/log/Log.h"

namespace ads {

BackFillImplementation::BackFillImplementation(CrossPromoAdsView* crossPromoAdsView) : _crossPromoAdsView(crossPromoAdsView) {}

std::string BackFillImplementation::ImplId() const { return "BackFill"; }
std::string BackFillImplementation::Description() const { return ""; }
std::string BackFillImplementation::PriorityId() const { return "backfill"; }

void BackFillImplementation::Init(const std::vector<AdsType>& adsTypes) {
    _initedAdsTypes = adsTypes;
    _crossPromoAdsView->Init();
    // The device language decides the texts of the house ads; logged for testers.
    CrossPromoLocalizator localizator;
    engine::Log::Info("CrossPromo lang - " + localizator.CurrentLangCode().value_or(""));
}

void BackFillImplementation::ShowReward(RewardCloseCallback closeCallback) {
    _crossPromoAdsView->ShowReward(std::move(closeCallback));
}
void BackFillImplementation::ShowRewardedInterstitial(RewardCloseCallback closeCallback) {
    _crossPromoAdsView->ShowRewardedInterstitial(std::move(closeCallback));
}
void BackFillImplementation::ShowInterstitial(CloseCallback closeCallback) {
    _crossPromoAdsView->ShowInterstitial(std::move(closeCallback));
}
void BackFillImplementation::ShowAppOpen(CloseCallback closeCallback) { InvokeIfSet(closeCallback); }
void BackFillImplementation::ShowBanner() { _crossPromoAdsView->ShowBanner(); }
void BackFillImplementation::HideBanner() { _crossPromoAdsView->HideBanner(); }
engine::Vector2 BackFillImplementation::GetBannerSize() const { return _crossPromoAdsView->GetBannerSize(); }
bool BackFillImplementation::AppOpen_IsPaused() const { return false; }
void BackFillImplementation::SetAppOpen_IsPaused(bool) {}

bool BackFillImplementation::IsReadyForShow(AdsType adsType) const {
    return _initedAdsTypes &&
           std::find(_initedAdsTypes->begin(), _initedAdsTypes->end(), adsType) != _initedAdsTypes->end();
}

bool BackFillImplementation::IsExecutionNow(AdsType adsType) const { return _crossPromoAdsView->IsWindowActive(adsType); }
void BackFillImplementation::Dispose() {}

}  // namespace ads
