#pragma once
// The Kidoz plugin stand-in: static operations and static events, each event carrying one text.
// Behaviour comes from the simulated ad world ("kidoz" section); events are raised on the thread
// the world gives Kidoz (per format; the start-up events on the network's thread).
//
// - init answers with initSuccess (the SDK version) or initError (the world's start error).
// - A load before the start finished fails (…OnLoadFail "SDK not initialized"); otherwise it ends
//   in …Ready, …OnNoOffers (no fill) or …OnLoadFail (error). A load while one is loaded or
//   loading is ignored.
// - showInterstitial / showRewarded while nothing is loaded do nothing. A shown ad raises …Open
//   (rewarded: onRewardedVideoStarted too), stays on screen until closed, then …Close;
//   onRewardedDone comes only for a rewarded video watched to the end, timed by the world.
// - The banner is drawn at the screen's width, 50 dp high (90 dp on screens over 6.5 inches),
//   at its position, while shown; showBanner before it loaded raises bannerShowError.
//
// Tests: the world's "kidoz" section (AdWorld::SetDescription); step the engine world for time;
// AdWorld::CloseFullScreenAd() closes a shown ad (watched to the end once its duration passed);
// AdWorld::RaiseEarned / RaiseClosed replay events at chosen moments.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/TypeOps.h"
#include "engine/core/Event.h"

namespace sdk::kidoz {

class Kidoz {
public:
    enum BANNER_POSITION {
        TOP_CENTER = 0,
        TOP = 0,
        BOTTOM_CENTER = 1,
        BOTTOM = 1,
        TOP_LEFT = 2,
        TOP_RIGHT = 3,
        BOTTOM_LEFT = 4,
        BOTTOM_RIGHT = 5,
    };

    static constexpr std::string_view SDK_VERSION = "8.9.7";

    static void init(const std::string& developerID, const std::string& securityToken);
    static void loadBanner(bool isAutoShow, BANNER_POSITION position);
    static void showBanner();
    static void hideBanner();
    static void loadInterstitialAd(bool isAutoShow);
    static void showInterstitial();
    static void loadRewardedAd(bool isAutoShow);
    static void showRewarded();
    static bool isInitialised();

    using Event = engine::LockedEvent<std::string>;
    static Event initSuccess;
    static Event initError;
    static Event bannerReady;
    static Event bannerLoadError;
    static Event bannerClose;
    static Event bannerShowError;
    static Event bannerNoOffers;
    static Event interstitialOpen;
    static Event interstitialClose;
    static Event interstitialReady;
    static Event interstitialOnLoadFail;
    static Event interstitialOnNoOffers;
    static Event onRewardedVideoStarted;
    static Event onRewardedDone;
    static Event rewardedOpen;
    static Event rewardedClose;
    static Event rewardedReady;
    static Event rewardedOnLoadFail;
    static Event rewardedOnNoOffers;
};

}  // namespace sdk::kidoz
