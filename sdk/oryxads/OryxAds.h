#pragma once
// The OryxAds SDK stand-in: start-up with a listener and a pollable started state, the version
// text, loads and shows of placements with listeners, and the banner (OryxAdsBannerAd.h).
// Behaviour comes from the simulated ad world ("oryxads" section); callbacks come on the thread
// it gives OryxAds. Placements stand for a format as the world's "placements" map says, or by
// their text ("reward" → rewarded, else interstitial).
//
// - Initialize: after the start latency IsInitialized() turns true and, in the same callback,
//   the listener hears OnInitializationComplete; with a start error it hears
//   OnInitializationFailed instead, and IsInitialized() turns true only if the world says the SDK
//   recovers ("initRecoversAfter").
// - Load before the start: OnAdFailedToLoad(INITIALIZE_FAILED). Otherwise OnAdLoaded, or
//   OnAdFailedToLoad(NO_FILL) / (INTERNAL_ERROR) with the world's message.
// - Show of a placement that is not loaded: OnShowFailure(NOT_READY). A show that fails to open:
//   OnShowFailure(VIDEO_PLAYER_ERROR). Otherwise OnShowStart, the ad on screen until closed, then
//   OnShowComplete with COMPLETED when watched to the end, else SKIPPED.
//
// Tests: the world's "oryxads" section (AdWorld::SetDescription, placements map included); step
// the engine world for time; AdWorld::CloseFullScreenAd() ends a show (COMPLETED once its
// duration passed, else SKIPPED); AdWorld::RaiseClosed replays a completion.
#include <string>

#include "sdk/oryxads/OryxAdsTypes.h"

namespace sdk::oryxads {

class OryxAds {
public:
    static constexpr const char* VERSION = "3.3.0";

    static void Initialize(const std::string& gameId, bool testMode, IInitializationListener* listener);
    static bool IsInitialized();
    static std::string Version();
    static void Load(const std::string& placementId, ILoadListener* listener);
    static void Show(const std::string& placementId, IShowListener* listener);
};

}  // namespace sdk::oryxads
