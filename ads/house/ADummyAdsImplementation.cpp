/*
 * Stands in for an ad network without showing anything: it reports no format as ready and answers
 * each full-screen show by calling the close callback straight away. The callback runs before the
 * Show call returns, so a caller must have its own state ready beforehand. The pause flag is
 * merely stored and read back.
 */
#include "ads/house/ADummyAdsImplementation.h"

#include <cctype>


namespace ads {

std::string ADummyAdsImplementation::Description() const { return "DUMMY!"; }

std::string ADummyAdsImplementation::PriorityId() const {
    // ImplId comes from the derived class, so "Kidoz" there gives "kidoz_dummy" here.
    std::string id = ImplId();
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id + "_dummy";
}

void ADummyAdsImplementation::Init(const std::vector<AdsType>&) {}
void ADummyAdsImplementation::ShowReward(RewardCloseCallback closeCallback) { InvokeIfSet(closeCallback, false); }
void ADummyAdsImplementation::ShowRewardedInterstitial(RewardCloseCallback closeCallback) {
    InvokeIfSet(closeCallback, false);
}
void ADummyAdsImplementation::ShowInterstitial(CloseCallback closeCallback) { InvokeIfSet(closeCallback); }
void ADummyAdsImplementation::ShowAppOpen(CloseCallback closeCallback) { InvokeIfSet(closeCallback); }
void ADummyAdsImplementation::ShowBanner() {}
void ADummyAdsImplementation::HideBanner() {}
engine::Vector2 ADummyAdsImplementation::GetBannerSize() const { return {}; }
bool ADummyAdsImplementation::AppOpen_IsPaused() const { return _appOpenIsPaused; }
void ADummyAdsImplementation::SetAppOpen_IsPaused(bool paused) { _appOpenIsPaused = paused; }
bool ADummyAdsImplementation::IsReadyForShow(AdsType) const { return false; }
bool ADummyAdsImplementation::IsExecutionNow(AdsType) const { return false; }
void ADummyAdsImplementation::Dispose() {}

}  // namespace ads
