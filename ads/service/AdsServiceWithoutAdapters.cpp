/*
 * Stands in for the ad service where no adapters exist, answering each show request immediately so
 * that game flow never waits for an ad. Pauses are still recorded per format and suspender, with
 * the same log messages as AdsService, but no banner is shown or hidden as a result.
 */
#include "ads/service/AdsServiceWithoutAdapters.h"

#include "engine/log/Log.h"

namespace ads {

shell::ListenerId AdsServiceWithoutAdapters::SubscribeOnBannerStateUpdated(std::function<void()> callback) {
    return _onBannerStateUpdated.AddListener(std::move(callback));
}

void AdsServiceWithoutAdapters::UnsubscribeOnBannerStateUpdated(shell::ListenerId id) {
    _onBannerStateUpdated.RemoveListener(id);
}

void AdsServiceWithoutAdapters::Init(const std::vector<AdsType>& adsTypes) {
    _initialized = adsTypes;
    // Banners stay off until the game asks for them.
    Pause(AdsType::Banner, &_bannerGeneralPermission);
}

// The answer comes before this returns and is always false, so no reward is granted.
void AdsServiceWithoutAdapters::ShowReward(RewardCloseCallback closeCallback) { InvokeIfSet(closeCallback, false); }

void AdsServiceWithoutAdapters::ShowRewardedInterstitial(RewardCloseCallback closeCallback) {
    InvokeIfSet(closeCallback, false);
}

// The callback runs inside this call, so callers must be ready to continue before it returns.
void AdsServiceWithoutAdapters::ShowInterstitial(CloseCallback closeCallback) { InvokeIfSet(closeCallback); }

void AdsServiceWithoutAdapters::ShowBanners() { Resume(AdsType::Banner, &_bannerGeneralPermission); }

void AdsServiceWithoutAdapters::HideBanners() { Pause(AdsType::Banner, &_bannerGeneralPermission); }

void AdsServiceWithoutAdapters::Pause(AdsType adsType, Suspender suspender) {
    // Indexing creates the set for a format's first suspender; a repeated one leaves it unchanged
    // and is only logged.
    auto& set = _paused[adsType];
    if (!set.insert(suspender).second)
        engine::Log::Info("AdsService can't pause '" + ToString(adsType) +
                          "'. Because it's alredy paused by this suspender!");
}

void AdsServiceWithoutAdapters::Resume(AdsType adsType, Suspender suspender) {
    auto it = _paused.find(adsType);
    if (it == _paused.end()) {
        engine::Log::Error("AdsService can't resume '" + ToString(adsType) + "'. Because it's not paused earlier.");
        return;
    }
    if (it->second.erase(suspender) == 0)
        engine::Log::Info("AdsService can't resume '" + ToString(adsType) +
                          "'. Because it's not paused earlier by this suspender.");
    // Dropping the empty set lets the next unmatched Resume reach the "not paused" branch above.
    if (it->second.empty()) _paused.erase(it);
}

}  // namespace ads
