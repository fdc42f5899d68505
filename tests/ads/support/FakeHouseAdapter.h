/*
 * Passes the adapter calls on to an inner FakeAdsImplementation, while the type itself stays a
 * BackFillImplementation. A test scripts and inspects it through the public `fake` member.
 */
#pragma once
// A house adapter for service tests: a BackFillImplementation (so the service treats it as a
// house ad) whose behaviour is the scripted fake's, with no view behind it.
#include "ads/house/BackFillImplementation.h"
#include "ads/support/FakeAdsImplementation.h"

namespace ads::testing {

class FakeHouseAdapter final : public BackFillImplementation {
public:
    // The base receives null in its constructor, so a method added to the interface needs a
    // forward here too; otherwise the base's version answers instead of the script.
    FakeHouseAdapter() : BackFillImplementation(nullptr) {}

    std::string ImplId() const override { return fake.ImplId(); }
    std::string Description() const override { return fake.Description(); }
    std::string PriorityId() const override { return fake.PriorityId(); }
    void Init(const std::vector<AdsType>& adsTypes) override { fake.Init(adsTypes); }
    void ShowReward(RewardCloseCallback cb) override { fake.ShowReward(std::move(cb)); }
    void ShowRewardedInterstitial(RewardCloseCallback cb) override { fake.ShowRewardedInterstitial(std::move(cb)); }
    void ShowInterstitial(CloseCallback cb) override { fake.ShowInterstitial(std::move(cb)); }
    void ShowAppOpen(CloseCallback cb) override { fake.ShowAppOpen(std::move(cb)); }
    void ShowBanner() override { fake.ShowBanner(); }
    void HideBanner() override { fake.HideBanner(); }
    engine::Vector2 GetBannerSize() const override { return fake.GetBannerSize(); }
    bool AppOpen_IsPaused() const override { return fake.AppOpen_IsPaused(); }
    void SetAppOpen_IsPaused(bool paused) override { fake.SetAppOpen_IsPaused(paused); }
    bool IsReadyForShow(AdsType adsType) const override { return fake.IsReadyForShow(adsType); }
    bool IsExecutionNow(AdsType adsType) const override { return fake.IsExecutionNow(adsType); }
    // Skips the base's own disposal; the recorded shows and counters stay readable afterwards.
    void Dispose() override {}

    // After fake.SetReady(AdsType::Reward, true), ShowReward keeps the callback and
    // IsReadyForShow(Reward) turns false; fake.Close(true) then runs the callback with true and
    // the format is ready again.
    FakeAdsImplementation fake{"BackFill", "backfill"};
};

}  // namespace ads::testing
