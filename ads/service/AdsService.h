#pragma once
// The mediation point between the game and the ad adapters: picks the highest-priority ready
// adapter for each request, keeps the interstitial cooldown, shows and swaps banners, pauses
// formats on behalf of any number of suspenders, mutes the game while a full-screen ad is up, and
// releases the game on a tap if a full-screen ad never reports its close. Main thread only.
//
// Sections: injection and start-up; IAdsService; IAdsDebugInfo; the dispatcher's app-open entry
// and the banner re-check; per-frame work.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "ads/contracts/IAdsDebugInfo.h"
#include "ads/contracts/IAdsService.h"
#include "ads/contracts/IAppOpenEventDispatcher.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/config/MobileStoreConfig.h"
#include "shell/config/StoreId.h"
#include "shell/runtime/Event.h"

namespace engine {
class DiContainer;
}

namespace ads {

class CrossPromoAdsView;
class RemotePriorityAndDisabling;

class AdsService final : public engine::Component, public IAdsService, public IAdsDebugInfo {
    ENGINE_CLASS(AdsService, engine::Component)
public:
    static constexpr int DEFAULT_BANNER_CHECK_DELAY_SECONDS = 60;  // stores without their own settings
    static constexpr double EMERGENCY_WAIT_SECONDS = 10;           // game time before a tap counts as a close

    AdsService();
    ~AdsService() override;

    // Injection step: settings, the app-open gate, the priority step and the store's adapters, made
    // by the container's AdsImplementationsSetBuilder.
    void Construct(engine::DiContainer* container);
    // The same with a given adapter list in build order instead of the store's, and the settings of
    // `store` instead of the target store's (tests, tools). Without the container's
    // RemotePriorityAndDisabling the network adapters are never used.
    void ConstructWithImplementations(engine::DiContainer* container, ImplementationList implementations,
                                      std::optional<shell::StoreId> store = std::nullopt);

    // --- IAdsService
    shell::ListenerId SubscribeOnBannerStateUpdated(std::function<void()> callback) override;
    void UnsubscribeOnBannerStateUpdated(shell::ListenerId id) override;
    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(RewardCloseCallback closeCallback) override;
    void ShowRewardedInterstitial(RewardCloseCallback closeCallback) override;
    void ShowInterstitial(CloseCallback closeCallback) override;
    bool IsInterstitialOnCooldown() const override { return _interstitialTimer > 0; }
    void ShowBanners() override;
    void HideBanners() override;
    bool IsBannerShowed() const override { return _isBannerShowedFactualy; }
    bool IsBannerPaused() const override { return IsPaused(AdsType::Banner); }
    engine::Vector2 GetBannerSize() const override;
    void Pause(AdsType adsType, Suspender suspender) override;
    void Resume(AdsType adsType, Suspender suspender) override;
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(AdsType) const override { return true; }
    bool IsReadyForShow(AdsType adsType) const override;
    bool IsReadyForShow_RealAd(AdsType adsType) const override;
    bool IsAnyFullscreenAdsShowing() const override;

    // --- IAdsDebugInfo
    const ImplementationList& Implementations() const override { return _implementations; }
    const ImplementationList& ImplementationsToTrack() const override { return _usedImplementations; }

    // Only from the app-open dispatcher: shows `implementation`'s app-open ad when it is the
    // highest-priority adapter ready for one and app-open ads are not paused.
    void ShowAppOpen(IAdsImplementation* implementation);
    void CheckAndSelectBannerByPriority();

    // Number of used adapters minus the adapter's index there: larger wins. Throws
    // std::invalid_argument for a null adapter or one not in use.
    int GetPriority(const IAdsImplementation* implementation) const;
    // False for the house adapters (CrossPromoImplementation, BackFillImplementation and their
    // derived classes); true for every other adapter, and for a missing one.
    static bool IsRealAd(const IAdsImplementation* implementation);

    bool IsPaused(AdsType adsType) const { return _paused.count(adsType) != 0; }
    // The formats Init was given, in its order; empty before Init.
    const std::vector<AdsType>& PreparedTypes() const { return _adsTypes; }
    // Seconds of real time left of the interstitial cooldown (at or below 0 when none).
    float InterstitialTimer() const { return _interstitialTimer; }
    const shell::MobileStoreConfig& MobileStoreConfig() const { return _mobileStoreConfig; }
    const ImplementationList& UnusedImplementations() const { return *_unusedImplementations; }

    void Update() override;
    void OnDestroy() override;

private:
    static void Reflect(engine::ClassBuilder<AdsService>& b);
    struct FullscreenShow;

    IAdsImplementation* FirstReady(AdsType adsType, bool realOnly = false) const;
    void ShowRewardedFormat(AdsType adsType, RewardCloseCallback closeCallback);
    std::shared_ptr<FullscreenShow> StartFullscreen();
    // Ends the bookkeeping of `show` when it is still the current full-screen ad.
    void EndFullscreen(const std::shared_ptr<FullscreenShow>& show);
    void EndBookkeeping();
    engine::Routine WaitForCloseClick();
    void StopSafetyRoutine();
    void PreWarm(const ImplementationList& list);
    void InitImplementation(IAdsImplementation& implementation);
    // Notes the adapter whose banner is up, to bring it back after the full-screen ad.
    void KeepBannerForAfterFullscreen();
    void FactualShowBanner();
    void FactualHideBanner();
    static bool PrimaryPointerWentDown();

    // Set in the template; when empty, the first one below the service's object.
    engine::Handle<CrossPromoAdsView> _crossPromoAdsView;
    ImplementationList _implementations;
    std::shared_ptr<ImplementationList> _unusedImplementations;  // shared with the priority step
    ImplementationList _usedImplementations;
    float _interstitialTimer = 0;  // seconds of real time
    float _checkBannerTimer = 0;   // seconds of game time
    CloseCallback emergencyCallBack;
    engine::DiContainer* _diContainer = nullptr;
    shell::MobileStoreConfig _mobileStoreConfig;
    IAppOpenEventDispatcher* _appOpenEventDispatcher = nullptr;
    RemotePriorityAndDisabling* _remotePriority = nullptr;  // the container's
    bool _isBannerShowedFactualy = false;
    shell::Event<> OnBannerStateUpdated;
    std::map<AdsType, std::set<Suspender>> _paused;
    bool _isAnyFullscreenAdsShowing = false;
    // The service's own suspender keys: their addresses are distinct identities.
    const char _debugBannerKey = 0;
    const char _otherFullscreenAdIsShowingNow = 0;
    const char _appOpenShowingNow = 0;
    const char _bannerGeneralPermission = 0;
    std::vector<shell::StoreId> _mobileStores;
    engine::RoutineHandle clickWaitForCloseAds;

    std::vector<AdsType> _adsTypes;                 // as given to Init, for adapters pre-warmed later
    std::set<const IAdsImplementation*> _preWarmed;  // network adapters already initialised
    std::shared_ptr<FullscreenShow> _currentShow;    // the full-screen ad being kept, if any
    std::weak_ptr<IAdsImplementation> _bannerAfterFullscreen;  // up when a full-screen ad took it down
    shell::ListenerId _appOpenListener = 0;
};

}  // namespace ads
