#pragma once
// Ad settings of one store, one section of the application configuration. Members are the JSON
// keys; a key the file leaves out keeps the default here. Delays are seconds of real time.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/config/AccountId.h"
#include "shell/config/ScreenOrientation.h"

namespace shell {

struct MobileStoreConfig {
    std::int32_t BannerCheckDelaySeconds = 0;     // between banner re-checks of the ads service
    std::int32_t InterstitialColdownSeconds = 0;  // minimum time between interstitials
    AccountId Account = AccountId::QuillfableGames;  // publisher account of the game; not read

    std::string Admob_appIdKey;  // not read by the program (the SDK takes it from the build)
    std::string Admob_idInterstitial;
    std::string Admob_idReward;
    std::string Admob_idRewardInterstitial;
    std::string Admob_idBanner;
    std::string Admob_idAppopen;
    bool Admob_useAppOpen = false;                              // the app-open format loads at all
    bool Admob_useSetTagForChildDirectedTreatmentTrue = false;  // requests tagged child-directed
    bool Admob_useNpa = false;                                  // requests carry "npa" = "1"
    bool Admob_useMaxContentRatingG = false;                    // requests carry "max_ad_content_rating" = "G"
    std::int32_t Admob_waitLoadAfterNormalSeconds = 1;          // before the next load after a close
    std::int32_t Admob_waitLoadAfterErrorSeconds = 15;          // before a retry after a load error
    ScreenOrientation Admob_appOpenOrientation = ScreenOrientation::Portrait;
    std::vector<std::string> Admob_testDevices;

    std::string OryxAds_gameId;
    std::string OryxAds_idInterstitial;
    std::string OryxAds_idReward;
    std::string OryxAds_idBanner;
    bool OryxAds_useTestMode = false;
    std::int32_t OryxAds_waitLoadAfterNormalSeconds = 1;
    std::int32_t OryxAds_waitLoadAfterErrorSeconds = 15;

    std::string Kidoz_publisherId;
    std::string Kidoz_securityToken;
    std::int32_t Kidoz_waitLoadAfterNormalSeconds = 1;
    std::int32_t Kidoz_waitLoadAfterErrorSeconds = 15;

    // Huawei and Yandex settings are carried for the configuration files; no adapter reads them.
    std::string Huawei_idInterstitial;
    std::string Huawei_idReward;
    std::string Huawei_idBanner;
    std::string Huawei_idSplash;
    std::string Huawei_splashOrientation;
    std::string Huawei_splashTitle;
    std::string Huawei_splashSubText;
    bool Huawei_useTestMode = false;
    std::int32_t Huawei_waitLoadAfterNormalSeconds = 1;
    std::int32_t Huawei_waitLoadAfterErrorSeconds = 15;

    std::string Yandex_idInterstitial;
    std::string Yandex_idReward;
    std::string Yandex_idBanner;
    std::string Yandex_idAppOpen;
    std::int32_t Yandex_waitLoadAfterNormalSeconds = 1;
    std::int32_t Yandex_waitLoadAfterErrorSeconds = 15;

    bool BackFill_skippableReward = false;  // house-ad reward window closable after 5 s, not 10 s
    bool ParentalGate_required = false;     // links that leave the game wait for a grown-up's task

    // What the store's rules for children's apps allow. The defaults are the plain build (every
    // network, the house ad last, a start interstitial, a quit button); each store's section of the
    // shipped configuration says what its store allows.
    bool Store_thirdPartyAdsAllowed = true;    // the ad networks' adapters are in the set
    bool Store_houseAdLast = true;             // the house ad closes the set (else a dummy does)
    bool Store_houseBannerAllowed = true;      // the house banner (promoting app-store games) may show
    bool Store_interstitialAtStart = true;     // an interstitial once loading is over (not on the first run)
    bool Store_hasQuitButton = true;           // the platform lets an app quit itself
    bool Consent_tagForUnderAgeOfConsent = false;  // consent requests say the player is under the age of consent
    std::string DISTRIBUTIONAppId;          // GameDistribution portal id; not read

    // Kept for the debug tools; there is no example data to fill in.
    void DebugFillExampleData();
};

}  // namespace shell
