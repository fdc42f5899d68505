/*
 * Mediates between the game's ad requests and a list of adapters ordered from best to worst.
 * Construction stores the adapters and settings. Init then puts house adapters to use at once and
 * hands the network ones to the priority step, which adds those it allows in front. Every show
 * checks pauses, takes the first ready adapter, opens the full-screen bookkeeping and closes it on
 * the adapter's callback or on a late tap. Pauses are sets of suspender keys, and the banner
 * appears and disappears as the first key arrives and the last one leaves.
 */
#include "ads/service/AdsService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "ads/adapter_set/AdsImplementationsSetBuilder.h"
#include "ads/contracts/AnswerOnce.h"
#include "ads/house/CrossPromoAdsView.h"
#include "ads/house/HouseAdImplementation.h"
#include "ads/priority/RemotePriorityAndDisabling.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "shell/config/IAppConfigProvider.h"
#include "shell/config/TargetStore.h"
#include "shell/runtime/GlobalRoutinePlayer.h"

namespace ads {

namespace {
// Paused and resumed as a group around each full-screen show. Banner is left out because pausing
// it also hides the visible banner, which has to be noted first.
constexpr AdsType FULLSCREEN_TYPES[] = {AdsType::Interstitial, AdsType::Reward, AdsType::RewardedInterstitial,
                                        AdsType::AppOpen};
}

// One full-screen ad in the bookkeeping. A close that arrives after the safety path ended this
// show's bookkeeping (or after a later show began) must not end the bookkeeping of another.
struct AdsService::FullscreenShow {};

void AdsService::Reflect(engine::ClassBuilder<AdsService>& b) {
    b.Field("_crossPromoAdsView", &AdsService::_crossPromoAdsView, engine::Private)
        .InjectMethod("Construct", &AdsService::Construct);
}

// The listed stores read their own settings from the app configuration. For any other store
// ConstructWithImplementations falls back to default settings.
AdsService::AdsService()
    : _unusedImplementations(std::make_shared<ImplementationList>()),
      _mobileStores{shell::StoreId::STORE_GOOGLEPLAY, shell::StoreId::STORE_APPSTORE, shell::StoreId::STORE_HUAWEI,
                    shell::StoreId::STORE_YANDEX,     shell::StoreId::STORE_DISTRIBUTION, shell::StoreId::STORE_CRAZY} {}

AdsService::~AdsService() = default;

// --- Injection and start-up

void AdsService::Construct(engine::DiContainer* container) {
    // The view sits below the service in its template when the field was left empty.
    if (!_crossPromoAdsView && GetSceneObject())
        _crossPromoAdsView = GetSceneObject()->GetComponentInChildren<CrossPromoAdsView>(true);
    // Stays empty when there is no container or no builder. The service then runs without
    // adapters, and each show request is answered as "nothing ready".
    ImplementationList implementations;
    if (auto* setBuilder = container ? container->Resolve<AdsImplementationsSetBuilder>() : nullptr)
        implementations = setBuilder->Build(_crossPromoAdsView.Get(), *container);
    ConstructWithImplementations(container, std::move(implementations));
}

void AdsService::ConstructWithImplementations(engine::DiContainer* container, ImplementationList implementations,
                                              std::optional<shell::StoreId> storeOverride) {
    _diContainer = container;
    const shell::StoreId store = storeOverride.value_or(shell::TargetStore::StoreId());
    const bool ownSettings = std::find(_mobileStores.begin(), _mobileStores.end(), store) != _mobileStores.end();
    auto* provider = container ? container->Resolve<shell::IAppConfigProvider>() : nullptr;
    if (ownSettings && provider) {
        _mobileStoreConfig = provider->AppConfig().MobileStoreConfigs.at(store);
    } else {
        // Default settings, apart from the banner re-check delay, which is set to 60 seconds.
        _mobileStoreConfig = shell::MobileStoreConfig();
        _mobileStoreConfig.BannerCheckDelaySeconds = DEFAULT_BANNER_CHECK_DELAY_SECONDS;
    }
    _appOpenEventDispatcher = container ? container->Resolve<IAppOpenEventDispatcher>() : nullptr;
    _remotePriority = container ? container->Resolve<RemotePriorityAndDisabling>() : nullptr;
    if (_appOpenEventDispatcher) {
        // The dispatcher may outlive this component; a dead service ignores the request.
        engine::Handle<AdsService> self(this);
        _appOpenListener = _appOpenEventDispatcher->SubscribeOnOnAppOpenRequestToShow([self](IAdsImplementation* impl) {
            if (AdsService* service = self.Get()) service->ShowAppOpen(impl);
        });
    }
    // Only stored here. No adapter is initialised or offered for a show until Init sorts the list.
    _implementations = std::move(implementations);
}

// Pause and Resume pass the app-open state only to adapters already in use, so an adapter
// initialised later receives the current state here.
void AdsService::InitImplementation(IAdsImplementation& implementation) {
    implementation.Init(_adsTypes);
    implementation.SetAppOpen_IsPaused(IsPaused(AdsType::AppOpen));
}

// Null entries are skipped. House adapters are initialised and usable before this returns, while
// network adapters wait for the priority step's callbacks.
void AdsService::Init(const std::vector<AdsType>& adsTypes) {
    _adsTypes = adsTypes;
    ImplementationList networkAdapters;
    for (const auto& impl : _implementations) {
        if (!impl) continue;
        if (IsRealAd(impl.get())) {
            networkAdapters.push_back(impl);
            continue;
        }
        InitImplementation(*impl);
        _usedImplementations.push_back(impl);
    }
    // Banners start out paused under the general key, so none appears until ShowBanners removes
    // it. ShowBanners called before this point would find nothing to resume and only log an error.
    Pause(AdsType::Banner, &_bannerGeneralPermission);
    if (!_remotePriority) return;

    // The priority step needs a component to run its routines on. The global player is preferred,
    // and this service stands in when the container has none.
    engine::Component* player = _diContainer ? _diContainer->Resolve<shell::GlobalRoutinePlayer>() : nullptr;
    if (!player) player = this;
    auto allowed = std::make_shared<ImplementationList>();
    engine::Handle<AdsService> self(this);
    // Both callbacks share the `allowed` list, which keeps it alive for as long as the step holds
    // either of them. The first only initialises the adapters listed so far; the second also puts
    // them into use.
    _remotePriority->Process(
        networkAdapters, allowed, _unusedImplementations, player,
        [self, allowed] {
            if (AdsService* service = self.Get()) service->PreWarm(*allowed);
        },
        [self, allowed] {
            AdsService* service = self.Get();
            if (!service) return;
            engine::Log::Info("RemotePriority.Process DONE");
            service->PreWarm(*allowed);
            // Allowed network adapters go in front of the house ones and keep their own order.
            // With A and B allowed and H already in use, the list becomes A, B, H with priorities
            // 3, 2, 1.
            auto& used = service->_usedImplementations;
            used.insert(used.begin(), allowed->begin(), allowed->end());
        });
}

// Both priority callbacks may pass the same adapters, so those recorded in `_preWarmed` by an
// earlier call are not initialised again.
void AdsService::PreWarm(const ImplementationList& list) {
    for (const auto& impl : list)
        if (impl && !_preWarmed.count(impl.get())) InitImplementation(*impl);
    for (const auto& impl : list) _preWarmed.insert(impl.get());
}

// --- Adapters

bool AdsService::IsRealAd(const IAdsImplementation* implementation) {
    if (!implementation) return true;
    return !dynamic_cast<const HouseAdImplementation*>(implementation);
}

int AdsService::GetPriority(const IAdsImplementation* implementation) const {
    if (!implementation) throw std::invalid_argument("Can't get priority of null implemenation.");
    // With three adapters in use, index 0 gets 3 and index 2 gets 1. The lowest result is 1, which
    // leaves 0 free for CheckAndSelectBannerByPriority to mean "no banner running".
    for (std::size_t i = 0; i < _usedImplementations.size(); ++i)
        if (_usedImplementations[i].get() == implementation)
            return static_cast<int>(_usedImplementations.size() - i);
    throw std::invalid_argument("Implementation '" + implementation->ImplId() + "' is not in used!");
}

// The list order is the priority order, so the first ready adapter is also the best one. The
// returned pointer does not own the adapter; the list does.
IAdsImplementation* AdsService::FirstReady(AdsType adsType, bool realOnly) const {
    for (const auto& impl : _usedImplementations) {
        if (!impl || (realOnly && !IsRealAd(impl.get()))) continue;
        if (impl->IsReadyForShow(adsType)) return impl.get();
    }
    return nullptr;
}

bool AdsService::IsReadyForShow(AdsType adsType) const { return FirstReady(adsType) != nullptr; }

bool AdsService::IsReadyForShow_RealAd(AdsType adsType) const { return FirstReady(adsType, true) != nullptr; }

bool AdsService::IsAnyFullscreenAdsShowing() const {
    // The flag covers shows whose bookkeeping is still open. The adapters are asked as well,
    // because after a safety tap the flag is already down while an app-open ad may still be
    // running.
    if (_isAnyFullscreenAdsShowing) return true;
    return std::any_of(_usedImplementations.begin(), _usedImplementations.end(),
                       [](const auto& impl) { return impl && impl->IsExecutionNow(AdsType::AppOpen); });
}

// --- Full-screen shows

void AdsService::ShowReward(RewardCloseCallback closeCallback) {
    ShowRewardedFormat(AdsType::Reward, std::move(closeCallback));
}

void AdsService::ShowRewardedInterstitial(RewardCloseCallback closeCallback) {
    ShowRewardedFormat(AdsType::RewardedInterstitial, std::move(closeCallback));
}

void AdsService::ShowRewardedFormat(AdsType adsType, RewardCloseCallback closeCallback) {
    // StartFullscreen pauses these formats too, so a request made while another full-screen ad is
    // being kept ends here with "no reward".
    IAdsImplementation* impl = IsPaused(adsType) ? nullptr : FirstReady(adsType);
    if (!impl) {
        InvokeIfSet(closeCallback, false);
        return;
    }
    // Opened before the adapter is called, so that a close reported from inside the show call
    // already finds its own show to end.
    std::shared_ptr<FullscreenShow> show = StartFullscreen();
    engine::Handle<AdsService> self(this);
    // A duplicate close from the adapter ends nothing twice and answers the caller once.
    RewardCloseCallback wrapper = AnswerOnce().Wrap(RewardCloseCallback([self, show, closeCallback](bool rewardEarned) {
        // The bookkeeping ends before the caller is answered, so sound is back and this service's
        // full-screen pauses are lifted when the caller's code runs. The caller gets its answer
        // even if the service is gone by then.
        if (AdsService* service = self.Get()) service->EndFullscreen(show);
        InvokeIfSet(closeCallback, rewardEarned);
    }));
    if (adsType == AdsType::Reward)
        impl->ShowReward(std::move(wrapper));
    else
        impl->ShowRewardedInterstitial(std::move(wrapper));
}

void AdsService::ShowInterstitial(CloseCallback closeCallback) {
    if (IsPaused(AdsType::Interstitial)) {
        InvokeIfSet(closeCallback);
        return;
    }
    // A request during the cooldown is answered at once, just like a paused or unready one, so the
    // caller can't tell from the callback whether an ad was shown.
    if (_interstitialTimer > 0) {
        engine::Log::Info(fmt::format("Trying to show Interstitial Ads, but he in a rest. Cooldown ({0}).",
                                      static_cast<int>(_interstitialTimer)));
        InvokeIfSet(closeCallback);
        return;
    }
    IAdsImplementation* impl = FirstReady(AdsType::Interstitial);
    if (!impl) {
        InvokeIfSet(closeCallback);
        return;
    }
    // Started here and again at the close. This first start covers an ad whose close never
    // arrives. With a 30-second setting and an ad open for 20 seconds, the next one is possible 30
    // seconds after the close, not 10.
    _interstitialTimer = static_cast<float>(_mobileStoreConfig.InterstitialColdownSeconds);
    std::shared_ptr<FullscreenShow> show = StartFullscreen();
    // The caller is answered once: by the close or by the safety tap, whichever comes first.
    CloseCallback answer = AnswerOnce().Wrap(std::move(closeCallback));
    // Must follow StartFullscreen, which empties this field. The tap and the close share the same
    // `answer`, so whichever comes second does not reach the caller.
    emergencyCallBack = answer;
    engine::Handle<AdsService> self(this);
    // The outer wrapper stops a repeated close from restarting the cooldown. A first close that
    // comes after a safety tap still restarts it, but neither answers the caller again nor ends a
    // later show.
    impl->ShowInterstitial(AnswerOnce().Wrap(CloseCallback([self, show, answer] {
        AdsService* service = self.Get();
        // The cooldown runs from the close.
        if (service) service->_interstitialTimer = static_cast<float>(service->_mobileStoreConfig.InterstitialColdownSeconds);
        answer();
        if (service) service->EndFullscreen(show);
    })));
}

void AdsService::ShowAppOpen(IAdsImplementation* implementation) {
    if (IsPaused(AdsType::AppOpen)) {
        engine::Log::Info("AdsService: can't show " + (implementation ? implementation->ImplId() : std::string()) +
                          " appopen [Paused]");
        return;
    }
    // The request counts only when it comes from the best ready adapter. One from a lower adapter
    // is dropped and not redirected to the better one.
    IAdsImplementation* impl = FirstReady(AdsType::AppOpen);
    if (!impl || impl != implementation) return;
    engine::Log::Info("AdsService: showing " + impl->ImplId() + " appOpen");
    if (_appOpenEventDispatcher) _appOpenEventDispatcher->Pause(true);
    // After the full-screen start, which notes the banner that comes back at the end.
    std::shared_ptr<FullscreenShow> show = StartFullscreen();
    // A second key besides the one StartFullscreen sets. A safety tap removes only that other key,
    // so the banner stays hidden until the adapter reports the app-open ad closed.
    Pause(AdsType::Banner, &_appOpenShowingNow);
    engine::Handle<AdsService> self(this);
    impl->ShowAppOpen(AnswerOnce().Wrap(CloseCallback([self, show] {
        AdsService* service = self.Get();
        if (!service) return;
        if (service->_appOpenEventDispatcher) service->_appOpenEventDispatcher->Pause(false);
        service->Resume(AdsType::Banner, &service->_appOpenShowingNow);
        service->EndFullscreen(show);
    })));
}

// Everything done here is undone by EndBookkeeping. The full-screen formats are paused under the
// service's own key, which is what makes a second show request fail while this one is open.
std::shared_ptr<AdsService::FullscreenShow> AdsService::StartFullscreen() {
    _isAnyFullscreenAdsShowing = true;
    engine::AudioDevice::SetPaused(true);
    engine::Log::Info("AdsService: all sound paused for a full-screen ad");
    for (AdsType t : FULLSCREEN_TYPES) Pause(t, &_otherFullscreenAdIsShowingNow);
    // No banner shows under a full-screen ad.
    KeepBannerForAfterFullscreen();
    Pause(AdsType::Banner, &_otherFullscreenAdIsShowingNow);
    StopSafetyRoutine();
    // Only an interstitial's caller is released by the safety tap; ShowInterstitial sets it after.
    emergencyCallBack = {};
    // A fresh object serves as the show's identity. EndFullscreen compares pointers, so a close
    // carrying an older show changes nothing.
    _currentShow = std::make_shared<FullscreenShow>();
    clickWaitForCloseAds = StartRoutine(WaitForCloseClick());
    return _currentShow;
}

void AdsService::EndFullscreen(const std::shared_ptr<FullscreenShow>& show) {
    if (!show || show != _currentShow) return;
    EndBookkeeping();
}

void AdsService::EndBookkeeping() {
    // Empty when the safety routine itself got here, since it clears the handle first. On a normal
    // close the routine is still waiting and must be stopped, or a later tap would end the
    // bookkeeping again.
    if (clickWaitForCloseAds) {
        StopSafetyRoutine();
        emergencyCallBack = {};
    }
    _currentShow.reset();
    _isAnyFullscreenAdsShowing = false;
    engine::AudioDevice::SetPaused(false);
    engine::Log::Info("AdsService: sound resumed after a full-screen ad");
    for (AdsType t : FULLSCREEN_TYPES) Resume(t, &_otherFullscreenAdIsShowingNow);
    // The banner returns only if no other suspender holds it, for example the game's own
    // HideBanners.
    Resume(AdsType::Banner, &_otherFullscreenAdIsShowingNow);
}

void AdsService::StopSafetyRoutine() {
    if (clickWaitForCloseAds) StopRoutine(clickWaitForCloseAds);
    clickWaitForCloseAds = {};
}

// Counts only a press that begins in this frame. A finger or button already held down does not
// qualify.
bool AdsService::PrimaryPointerWentDown() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < engine::Input::TouchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

// Taps during the first 10 seconds of game time are ignored: one at 9 seconds does nothing, one at
// 12 ends the bookkeeping. The ad itself is not closed from here.
engine::Routine AdsService::WaitForCloseClick() {
    co_await engine::WaitForSeconds(EMERGENCY_WAIT_SECONDS);
    while (!PrimaryPointerWentDown()) co_await engine::WaitForNextFrame();
    engine::Log::Info("Clicked in emergency cor");
    // Cleared first, so that the end bookkeeping does not stop this routine while it runs.
    clickWaitForCloseAds = {};
    // Filled only for an interstitial. After a tap on a rewarded or app-open ad it is empty, and a
    // rewarded caller still waits for the adapter's own answer.
    CloseCallback callback = std::move(emergencyCallBack);
    emergencyCallBack = {};
    InvokeIfSet(callback);
    EndBookkeeping();
}

// --- Pauses

void AdsService::Pause(AdsType adsType, Suspender suspender) {
    // A format has an entry in `_paused` only while at least one suspender holds it, and IsPaused
    // relies on that. The side effects run for the first suspender alone; later ones just join the
    // set.
    auto it = _paused.find(adsType);
    if (it == _paused.end()) {
        _paused[adsType] = {suspender};
        if (adsType == AdsType::AppOpen) {
            // Walks a copy, so a change to the list during an adapter's call can't invalidate the
            // loop.
            for (const auto& impl : ImplementationList(_usedImplementations))
                if (impl) impl->SetAppOpen_IsPaused(true);
        } else if (adsType == AdsType::Banner) {
            FactualHideBanner();
        }
        return;
    }
    // Suspenders are a set and not a counter: the same key pausing twice is released by a single
    // Resume.
    if (it->second.count(suspender)) {
        engine::Log::Info("AdsService can't pause '" + ToString(adsType) +
                          "'. Because it's alredy paused by this suspender!");
        return;
    }
    it->second.insert(suspender);
}

void AdsService::Resume(AdsType adsType, Suspender suspender) {
    auto it = _paused.find(adsType);
    if (it == _paused.end()) {
        engine::Log::Error("AdsService can't resume '" + ToString(adsType) + "'. Because it's not paused earlier.");
        return;
    }
    if (it->second.erase(suspender) == 0)
        engine::Log::Info("AdsService can't resume '" + ToString(adsType) +
                          "'. Because it's not paused earlier by this suspender.");
    // The format stays paused while any key remains. If A and B both paused it, A's Resume changes
    // nothing visible and B's brings it back. An unknown key also ends here, since the set is not
    // empty.
    if (!it->second.empty()) return;
    _paused.erase(it);
    if (adsType == AdsType::AppOpen) {
        for (const auto& impl : ImplementationList(_usedImplementations))
            if (impl) impl->SetAppOpen_IsPaused(false);
    } else if (adsType == AdsType::Banner) {
        FactualShowBanner();
    }
}

// --- Banners

shell::ListenerId AdsService::SubscribeOnBannerStateUpdated(std::function<void()> callback) {
    return OnBannerStateUpdated.AddListener(std::move(callback));
}

void AdsService::UnsubscribeOnBannerStateUpdated(shell::ListenerId id) { OnBannerStateUpdated.RemoveListener(id); }

void AdsService::ShowBanners() { Resume(AdsType::Banner, &_bannerGeneralPermission); }

void AdsService::HideBanners() { Pause(AdsType::Banner, &_bannerGeneralPermission); }

// Must run before the banner is paused, because hiding clears both the flag and the running state
// read here. The note is a weak pointer, so it does not keep an adapter alive.
void AdsService::KeepBannerForAfterFullscreen() {
    if (!_isBannerShowedFactualy) return;
    for (const auto& impl : _usedImplementations) {
        if (impl && impl->IsExecutionNow(AdsType::Banner)) {
            _bannerAfterFullscreen = impl;
            return;
        }
    }
}

void AdsService::FactualShowBanner() {
    if (_isBannerShowedFactualy) return;
    // The banner a full-screen ad took down comes back rather than a better one that loaded
    // meanwhile: swapping is the re-check's, and a taller banner would move the controls under
    // the child's finger as the ad closes.
    std::shared_ptr<IAdsImplementation> kept = std::exchange(_bannerAfterFullscreen, {}).lock();
    IAdsImplementation* impl = kept && kept->IsReadyForShow(AdsType::Banner) ? kept.get() : FirstReady(AdsType::Banner);
    if (!impl) return;
    impl->ShowBanner();
    // Set before the event is raised, so listeners that ask IsBannerShowed get the new state.
    _isBannerShowedFactualy = true;
    OnBannerStateUpdated.Invoke();
}

// Hides every running banner and not just the best one, so none is left behind if several are up.
void AdsService::FactualHideBanner() {
    if (!_isBannerShowedFactualy) return;
    for (const auto& impl : ImplementationList(_usedImplementations))
        if (impl && impl->IsExecutionNow(AdsType::Banner)) impl->HideBanner();
    _isBannerShowedFactualy = false;
    OnBannerStateUpdated.Invoke();
}

void AdsService::CheckAndSelectBannerByPriority() {
    if (!_isBannerShowedFactualy) return;
    // Zero means no adapter reports a running banner. Any ready adapter then wins, as priorities
    // start at 1.
    int current = 0;
    for (const auto& impl : _usedImplementations) {
        if (impl && impl->IsExecutionNow(AdsType::Banner)) {
            current = GetPriority(impl.get());
            break;
        }
    }
    IAdsImplementation* best = FirstReady(AdsType::Banner);
    // Only a strictly higher priority causes a swap. With three adapters, a banner at index 2
    // (priority 1) gives way to a ready one at index 0 (3), while an adapter that is already
    // showing is not hidden and shown again.
    if (!best || GetPriority(best) <= current) return;
    for (const auto& impl : ImplementationList(_usedImplementations))
        if (impl && impl->IsExecutionNow(AdsType::Banner)) impl->HideBanner();
    best->ShowBanner();
    OnBannerStateUpdated.Invoke();
}

// One banner is expected at a time. If several run, an error is logged and the size of the
// highest-priority one is returned; with none, the size is zero.
engine::Vector2 AdsService::GetBannerSize() const {
    const IAdsImplementation* first = nullptr;
    int shown = 0;
    for (const auto& impl : _usedImplementations) {
        if (!impl || !impl->IsExecutionNow(AdsType::Banner)) continue;
        if (!first) first = impl.get();
        ++shown;
    }
    if (shown > 1) engine::Log::Error("You have many banners in on time? This is not good!");
    return first ? first->GetBannerSize() : engine::Vector2{0, 0};
}

// --- Per frame

void AdsService::Update() {
    // Unscaled time keeps the cooldown running while game time is slowed or stopped. Counting ends
    // once the value drops below zero.
    if (_interstitialTimer >= 0) _interstitialTimer -= static_cast<float>(engine::Time::UnscaledDeltaTime());
    if (_checkBannerTimer >= 0) {
        _checkBannerTimer -= static_cast<float>(engine::Time::DeltaTime());
    } else {
        // Reloaded before the check. With a delay of 60 the re-check runs about once per 60
        // seconds of game time, and it stops with game time.
        _checkBannerTimer = static_cast<float>(_mobileStoreConfig.BannerCheckDelaySeconds);
        CheckAndSelectBannerByPriority();
    }
#ifndef PAVLETTE_RELEASE
    // The key toggles a suspender of its own. If something else holds the banner paused, pressing
    // B only logs a message and the banner stays hidden.
    if (engine::Input::GetKeyDown(engine::Key::B)) {
        if (IsPaused(AdsType::Banner))
            Resume(AdsType::Banner, &_debugBannerKey);
        else
            Pause(AdsType::Banner, &_debugBannerKey);
    }
#endif
}

// Close callbacks that arrive later find the service's handle empty and skip the bookkeeping, so
// the sound has to be restored here.
void AdsService::OnDestroy() {
    // The game must not stay muted when the service goes while a full-screen ad is up.
    if (_isAnyFullscreenAdsShowing) engine::AudioDevice::SetPaused(false);
    _isAnyFullscreenAdsShowing = false;
    _currentShow.reset();
}

}  // namespace ads
