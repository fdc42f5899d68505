/*
 * Holds the load and show cycle that the interstitial and rewarded scripts share, leaving the
 * placement and the caller's callback to the derived classes. The SDK reports to this object as a
 * listener, and each report is passed to the main thread before it changes a flag. A finished or
 * failed show goes to the derived class first and then asks for the next ad.
 */
#include "ads/networks/oryxads/OryxAdsFullScreen.h"

#include "ads/contracts/internal/EnumText.h"
#include "sdk/oryxads/OryxAds.h"
#include "shell/config/TargetStore.h"

namespace ads {

void OryxAdsFullScreen::Init(engine::Handle<engine::Component> routinePlayer,
                             shell::IMainThreadExecutor* mainThreadExecutor, const shell::AppConfig& appConfig) {
    auto store = appConfig.MobileStoreConfigs.find(shell::TargetStore::StoreId());
    if (store != appConfig.MobileStoreConfigs.end()) _mobileStoreConfig = store->second;
    StartScript(_name, routinePlayer, mainThreadExecutor);
    LoadAd();
}

void OryxAdsFullScreen::LoadAd() {
    if (_isLoaded) return;
    ScriptLog("LoadAd");
    sdk::oryxads::OryxAds::Load(PlacementId(), this);
}

bool OryxAdsFullScreen::StartShow() {
    if (!_isLoaded) return false;
    ScriptLog("Show");
    // One load allows one show; the flag rises again only with the next OnAdLoaded.
    _isLoaded = false;
    BeginShow();
    return true;
}

void OryxAdsFullScreen::OnAdLoaded(const std::string&) {
    PassToMainThread([this] {
        ScriptLog("OnLoaded");
        _isLoaded = true;
    });
}

void OryxAdsFullScreen::OnAdFailedToLoad(const std::string& placementId, sdk::oryxads::LoadError error,
                                         const std::string& message) {
    // Built before posting, so the posted work owns its text and does not depend on the SDK's
    // string references.
    std::string text = placementId + " - " + internal::EnumText(error) + " - " + message;
    PassToMainThread([this, text] {
        ScriptLog("OnLoadFail: '" + text + "'");
        RequestNewAdAfter(_mobileStoreConfig.OryxAds_waitLoadAfterErrorSeconds);
    });
}

void OryxAdsFullScreen::OnShowStart(const std::string&) {
    PassToMainThread([this] {
        // A start handled after the end of the show would leave _isShowing set with nothing to
        // clear it.
        if (ShowEnded()) return;
        ScriptLog("OnOpened");
        _isShowing = true;
    });
}

void OryxAdsFullScreen::OnShowComplete(const std::string&, sdk::oryxads::ShowCompletionState state) {
    PassToMainThread([this, state] {
        EndShow();
        // The derived class clears _isShowing here as well as running the callback.
        Closed(state);
        RequestNewAdAfter(_mobileStoreConfig.OryxAds_waitLoadAfterNormalSeconds);
    });
}

void OryxAdsFullScreen::OnShowFailure(const std::string& placementId, sdk::oryxads::ShowError error,
                                      const std::string& message) {
    std::string text = placementId + " - " + internal::EnumText(error) + " - " + message;
    PassToMainThread([this, text] {
        EndShow();
        ScriptLog("OnFailedToOpen: '" + text + "'");
        // Cleared here because the derived FailedToOpen only runs the callback; a rewarded caller
        // then gets false.
        _isShowing = false;
        FailedToOpen();
        RequestNewAdAfter(_mobileStoreConfig.OryxAds_waitLoadAfterErrorSeconds);
    });
}

}  // namespace ads
