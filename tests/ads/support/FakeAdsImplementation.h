#pragma once
// A scripted ad adapter: the test says which formats are ready and when an ad on screen closes.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ads/contracts/IAdsImplementation.h"

namespace ads::testing {

class FakeAdsImplementation : public IAdsImplementation {
public:
    FakeAdsImplementation(std::string implId, std::string priorityId)
        : _implId(std::move(implId)), _priorityId(std::move(priorityId)) {}

    std::string ImplId() const override { return _implId; }
    std::string Description() const override { return "scripted"; }
    std::string PriorityId() const override { return _priorityId; }
    void Init(const std::vector<AdsType>& adsTypes) override {
        ++initCount;
        initTypes = adsTypes;
    }
    void ShowReward(RewardCloseCallback cb) override { BeginShow(AdsType::Reward, std::move(cb), {}); }
    void ShowRewardedInterstitial(RewardCloseCallback cb) override {
        BeginShow(AdsType::RewardedInterstitial, std::move(cb), {});
    }
    void ShowInterstitial(CloseCallback cb) override { BeginShow(AdsType::Interstitial, {}, std::move(cb)); }
    void ShowAppOpen(CloseCallback cb) override { BeginShow(AdsType::AppOpen, {}, std::move(cb)); }
    void ShowBanner() override {
        ++bannerShows;
        bannerVisible = true;
    }
    void HideBanner() override { bannerVisible = false; }
    engine::Vector2 GetBannerSize() const override { return bannerVisible ? bannerSize : engine::Vector2{0, 0}; }
    bool AppOpen_IsPaused() const override { return appOpenPaused; }
    void SetAppOpen_IsPaused(bool paused) override {
        appOpenPaused = paused;
        appOpenPauseWrites.push_back(paused);
    }
    // A full-screen format is ready only while no ad of this adapter is on screen.
    bool IsReadyForShow(AdsType adsType) const override {
        if (!ready.count(adsType)) return false;
        return adsType == AdsType::Banner || showing == AdsType::Unknown;
    }
    bool IsExecutionNow(AdsType adsType) const override {
        return adsType == AdsType::Banner ? bannerVisible : showing == adsType && adsType != AdsType::Unknown;
    }
    void Dispose() override {}

    void SetReady(AdsType adsType, bool isReady) {
        if (isReady)
            ready.insert(adsType);
        else
            ready.erase(adsType);
    }
    bool IsShowing() const { return showing != AdsType::Unknown; }
    // The ad on screen leaves it: its close callback runs with `rewardEarned` for rewarded formats.
    void Close(bool rewardEarned = false) {
        showing = AdsType::Unknown;
        CallLast(rewardEarned);
    }
    // The SDK reports the same close again.
    void CallLast(bool rewardEarned = false) {
        if (_lastReward) {
            RewardCloseCallback cb = _lastReward;
            cb(rewardEarned);
        } else if (_lastClose) {
            CloseCallback cb = _lastClose;
            cb();
        }
    }

    std::set<AdsType> ready;
    int initCount = 0;
    std::vector<AdsType> initTypes;
    bool appOpenPaused = false;
    std::vector<bool> appOpenPauseWrites;
    bool bannerVisible = false;
    int bannerShows = 0;
    engine::Vector2 bannerSize{320, 50};
    AdsType showing = AdsType::Unknown;
    std::vector<AdsType> shows;  // every show call, in order
    int showsWhileNotReady = 0;  // shows that broke the adapter contract

private:
    void BeginShow(AdsType adsType, RewardCloseCallback reward, CloseCallback close) {
        if (!IsReadyForShow(adsType)) ++showsWhileNotReady;
        shows.push_back(adsType);
        showing = adsType;
        _lastReward = std::move(reward);
        _lastClose = std::move(close);
    }

    std::string _implId;
    std::string _priorityId;
    RewardCloseCallback _lastReward;
    CloseCallback _lastClose;
};

}  // namespace ads::testing
