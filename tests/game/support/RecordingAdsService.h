#pragma once
// A recording IAdsService for game tests: formats can be made ready, every call is counted, and a
// rewarded show is answered with earned or lost when the test says so (or at once when set up so).
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "ads/contracts/IAdsService.h"

namespace test {

class RecordingAdsService final : public ads::IAdsService {
public:
    // Readiness per format; IsReadyForShow_RealAd reads the same table.
    std::set<ads::AdsType> ready;
    // When set, a rewarded show answers at once with this value; otherwise it waits for
    // AnswerReward.
    std::optional<bool> immediateReward;
    engine::Vector2 bannerSize{0, 0};

    int showBannersCalls = 0;
    int hideBannersCalls = 0;
    int interstitialCalls = 0;
    int rewardCalls = 0;
    std::vector<ads::AdsType> initTypes;

    void AnswerReward(bool earned) {
        auto pending = std::move(_pendingReward);
        _pendingReward = nullptr;
        ads::InvokeIfSet(pending, earned);
    }
    bool HasPendingReward() const { return static_cast<bool>(_pendingReward); }
    void RaiseBannerStateUpdated() { _bannerState.Invoke(); }

    shell::ListenerId SubscribeOnBannerStateUpdated(std::function<void()> cb) override {
        return _bannerState.AddListener(std::move(cb));
    }
    void UnsubscribeOnBannerStateUpdated(shell::ListenerId id) override { _bannerState.RemoveListener(id); }
    void Init(const std::vector<ads::AdsType>& types) override { initTypes = types; }
    void ShowReward(ads::RewardCloseCallback cb) override {
        ++rewardCalls;
        if (immediateReward) {
            ads::InvokeIfSet(cb, *immediateReward);
            return;
        }
        _pendingReward = std::move(cb);
    }
    void ShowRewardedInterstitial(ads::RewardCloseCallback cb) override { ShowReward(std::move(cb)); }
    void ShowInterstitial(ads::CloseCallback cb) override {
        ++interstitialCalls;
        ads::InvokeIfSet(cb);
    }
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override {
        ++showBannersCalls;
        _bannerShown = true;
    }
    void HideBanners() override {
        ++hideBannersCalls;
        _bannerShown = false;
    }
    bool IsBannerShowed() const override { return _bannerShown; }
    bool IsBannerPaused() const override { return !_bannerShown; }
    engine::Vector2 GetBannerSize() const override { return _bannerShown ? bannerSize : engine::Vector2(0, 0); }
    void Pause(ads::AdsType, ads::Suspender) override {}
    void Resume(ads::AdsType, ads::Suspender) override {}
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(ads::AdsType) const override { return true; }
    bool IsReadyForShow(ads::AdsType t) const override { return ready.count(t) > 0; }
    bool IsReadyForShow_RealAd(ads::AdsType t) const override { return ready.count(t) > 0; }
    bool IsAnyFullscreenAdsShowing() const override { return fullscreenAdShowing; }
    bool fullscreenAdShowing = false;  // what the test says the ads layer shows

private:
    shell::Event<> _bannerState;
    ads::RewardCloseCallback _pendingReward;
    bool _bannerShown = false;
};

}  // namespace test
