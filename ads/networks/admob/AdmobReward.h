#pragma once
#include <memory>
#include <string>

#include "ads/networks/admob/internal/AdmobFullScreenScript.h"
#include "sdk/gma/RewardedAd.h"

namespace ads {

// AdMob rewarded videos. A reward event may come after the close: the close then waits up to
// a quarter second of real time for it before it reports the result. A reward counts only for
// the show it came with.
class AdmobReward final : public internal::AdmobFullScreenScript<sdk::gma::RewardedAd, RewardCloseCallback> {
public:
    static constexpr double LATE_REWARD_WAIT_SECONDS = 0.25;  // real time

    AdmobReward() : AdmobFullScreenScript(AdsType::Reward) {}

protected:
    std::string Name() const override { return "Admob - Reward"; }
    std::string UnitId() const override { return _mobileStoreConfig.Admob_idReward; }
    void LoadSdkAd(const std::string& adUnitId, const sdk::gma::AdRequest& request, LoadCallback callback) override {
        sdk::gma::RewardedAd::Load(adUnitId, request, std::move(callback));
    }
    void ShowAd() override;
    std::shared_ptr<sdk::gma::RewardedAd>& HeldAd() override { return _rewardedAd; }
    const std::shared_ptr<sdk::gma::RewardedAd>& HeldAd() const override { return _rewardedAd; }
    void OnClosed() override;
    std::string FailedToOpenLine(const std::string& message) const override { return "OnFailedToOpen: " + message; }

private:
    // `show`: the show whose reward callback the SDK called.
    void OnEarnedReward(const AnswerOnce& show, const sdk::gma::Reward& reward);
    void HandleOnClose();

    std::shared_ptr<sdk::gma::RewardedAd> _rewardedAd;
};

}  // namespace ads
