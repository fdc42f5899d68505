#pragma once
// The pattern the four full-screen AdMob scripts share: hold at most one loaded ad, report
// readiness, show it, report the close, and load the next one after a delay (NetworkAdScript's
// reload, never scheduled twice). A script supplies its SDK calls, its ad field and its close
// handling.
//
// Every SDK callback copies its arguments and goes to the main thread through the base's Poster;
// the action is dropped there when the script is gone.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "ads/contracts/AdCallbacks.h"
#include "ads/networks/NetworkAdScript.h"
#include "ads/networks/admob/AdmobRequestCreator.h"
#include "sdk/gma/GmaTypes.h"
#include "shell/config/TargetStore.h"

namespace ads::internal {

template <class Ad, class Callback>
class AdmobFullScreenScript : public NetworkAdScript {
public:
    static constexpr bool REWARDED = std::is_same_v<Callback, RewardCloseCallback>;
    using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<sdk::gma::LoadAdError> error)>;

    void Init(engine::Handle<engine::Component> player, shell::IMainThreadExecutor* executor,
              const shell::AppConfig& appConfig) override {
        _mobileStoreConfig = appConfig.MobileStoreConfigs.at(shell::TargetStore::StoreId());
        if (!ShouldStart()) return;
        StartScript(Name(), player, executor);
        _initialised = true;
        LoadAd();
        AfterInit();
    }

    bool IsReadyToShow() const override {
        const std::shared_ptr<Ad>& ad = HeldAd();
        return ad && ad->CanShowAd();
    }
    bool IsExecutingNow() const override { return _isShowing; }
    void Dispose() override {}

    // Does nothing (the callback is not called) when no ad is ready.
    void Show(Callback closeCallback) {
        if (!IsReadyToShow()) return;
        ScriptLog("Show");
        _onClose = std::move(closeCallback);
        BeginShow();
        ShowAd();
    }

    void DestroyAd() override {
        std::shared_ptr<Ad>& ad = HeldAd();
        if (!ad) return;
        UnSubscribeOpeningCallbacks();
        ad->Destroy();
        ad.reset();
    }

protected:
    explicit AdmobFullScreenScript(AdsType adsType) : NetworkAdScript(adsType) {}

    virtual std::string Name() const = 0;
    virtual std::string UnitId() const = 0;
    virtual void LoadSdkAd(const std::string& adUnitId, const sdk::gma::AdRequest& request, LoadCallback callback) = 0;
    // The rewarded scripts show with their reward callback.
    virtual void ShowAd() = 0;
    virtual std::shared_ptr<Ad>& HeldAd() = 0;
    virtual const std::shared_ptr<Ad>& HeldAd() const = 0;
    virtual void OnClosed() = 0;
    virtual bool ShouldStart() const { return true; }
    virtual void AfterInit() {}
    virtual std::string FailedToOpenLine(const std::string& message) const {
        return "OnFailedToOpen: '" + message + "'";
    }
    virtual bool FailedToOpenClearsShowing() const { return true; }

    void LoadAd() override {
        ScriptLog("LoadAd");
        sdk::gma::AdRequest request = AdmobRequestCreator::Inst().CreateAdRequest(_mobileStoreConfig);
        auto post = Poster();
        LoadSdkAd(UnitId(), request, [this, post](std::shared_ptr<Ad> ad, std::optional<sdk::gma::LoadAdError> error) {
            // Any thread.
            std::string message = error ? error->GetMessage() : std::string("null");
            post([this, ad = std::move(ad), message = std::move(message)]() mutable {
                AdLoadCallback(std::move(ad), message);
            });
        });
    }

    // Main thread.
    void AdLoadCallback(std::shared_ptr<Ad> ad, const std::string& message) {
        if (ad) {
            ScriptLog("OnLoaded");
            HeldAd() = std::move(ad);
            SubscribeOpeningCallbacks();
            return;
        }
        ScriptLog("OnLoadFail: '" + message + "'");
        DestroyAd();
        RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds);
    }

    void SubscribeOpeningCallbacks() {
        std::shared_ptr<Ad>& ad = HeldAd();
        auto post = Poster();
        _openedId = ad->OnAdFullScreenContentOpened.AddListener([this, post] { post([this] { OnOpened(); }); });
        _failedId = ad->OnAdFullScreenContentFailed.AddListener([this, post](const sdk::gma::AdError& error) {
            std::string message = error.GetMessage();
            post([this, message] { OnFailedToOpen(message); });
        });
        _closedId = ad->OnAdFullScreenContentClosed.AddListener([this, post] { post([this] { OnClosed(); }); });
    }

    void UnSubscribeOpeningCallbacks() {
        std::shared_ptr<Ad>& ad = HeldAd();
        ad->OnAdFullScreenContentOpened.RemoveListener(_openedId);
        ad->OnAdFullScreenContentFailed.RemoveListener(_failedId);
        ad->OnAdFullScreenContentClosed.RemoveListener(_closedId);
        _openedId = _failedId = _closedId = 0;
    }

    void OnOpened() {
        // Reported after the close: the ad has gone already.
        if (ShowEnded()) return;
        ScriptLog("OnOpened");
        _isShowing = true;
    }

    void OnFailedToOpen(const std::string& message) {
        if (!EndShow()) return;
        ScriptLog(FailedToOpenLine(message));
        if (FailedToOpenClearsShowing()) _isShowing = false;
        if constexpr (REWARDED)
            InvokeIfSet(_onClose, false);
        else
            InvokeIfSet(_onClose);
        DestroyAd();
        RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds);
    }

    Callback _onClose;  // the current show's; kept after use
    bool _isShowing = false;
    bool _initialised = false;

private:
    int _openedId = 0;
    int _failedId = 0;
    int _closedId = 0;
};

}  // namespace ads::internal
