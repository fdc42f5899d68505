#pragma once
#include <memory>
#include <string>

#include "ads/networks/admob/internal/AdmobFullScreenScript.h"
#include "sdk/gma/RewardedInterstitialAd.h"

namespace ads {

// AdMob rewarded interstitials: the close reports whether the reward event came before it; a
// later reward event does not count.
class AdmobRewardedInterstitial final
    : public internal::AdmobFullScreenScript<sdk::gma::RewardedInterstitialAd, RewardCloseCallback> {
public:
    AdmobRewardedInterstitial() : AdmobFullScreenScript(AdsType::RewardedInterstitial) {}

protected:
    std::string Name() const override { return "Admob - RewardedInterstitial"; }
    std::string UnitId() const override { return _mobileStoreConfig.Admob_idRewardInterstitial; }
    void LoadSdkAd(const std::string& adUnitId, const sdk::gma::AdRequest& request, LoadCallback callback) override {
        sdk::gma::RewardedInterstitialAd::Load(adUnitId, request, std::move(callback));
    }
    void ShowAd() override;
    // Returns the field itself: the base assigns a loaded ad through this reference and resets it
    // in DestroyAd.
    std::shared_ptr<sdk::gma::RewardedInterstitialAd>& HeldAd() override { return _rewardedInterstitialAd; }
    const std::shared_ptr<sdk::gma::RewardedInterstitialAd>& HeldAd() const override {
        return _rewardedInterstitialAd;
    }
    void OnClosed() override;

private:
    // `show`: the show whose reward callback the SDK called.
    void OnEarnedReward(const AnswerOnce& show, const sdk::gma::Reward& reward);

    std::shared_ptr<sdk::gma::RewardedInterstitialAd> _rewardedInterstitialAd;
};

}  // namespace ads
