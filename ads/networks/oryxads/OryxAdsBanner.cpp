/*
 * Drives a single OryxAds banner through the SDK's static calls. Init fixes the position and
 * loads, and the load callback makes the banner ready for any number of Show and Hide pairs. Two
 * separate flags follow visibility: the nominal one changes with the caller's requests and decides
 * what Show, Hide and GetBannerSize do, while the real one follows the SDK's callbacks. Those
 * callbacks pass their work to the main thread before touching any member.
 */
#include "ads/networks/oryxads/OryxAdsBanner.h"

#include <stdexcept>

#include "ads/contracts/AdServiceConfig.h"
#include "ads/contracts/internal/EnumText.h"
#include "ads/networks/kidoz/KidozBanner.h"
#include "sdk/oryxads/OryxAdsBannerAd.h"
#include "shell/config/TargetStore.h"

namespace ads {

using sdk::oryxads::BannerPosition;
using sdk::oryxads::OryxAdsBannerAd;

void OryxAdsBanner::Init(engine::Handle<engine::Component> routinePlayer,
                         shell::IMainThreadExecutor* mainThreadExecutor, const shell::AppConfig& appConfig) {
    auto store = appConfig.MobileStoreConfigs.find(shell::TargetStore::StoreId());
    if (store != appConfig.MobileStoreConfigs.end()) _mobileStoreConfig = store->second;
    StartScript("OryxAds - Banner", routinePlayer, mainThreadExecutor);
    // Throws for a position with no counterpart, which ends Init before the SDK is given a
    // position or a load.
    _bannerPosition = ConvertBannerPos_Tovel2OryxAds(AdServiceConfig::BANNER_ORIENTATION);
    // Measured once here and reused by each GetBannerSize call.
    _deviceDiagonalInInches = KidozBanner::DeviceDiagonalSizeInInches();
    OryxAdsBannerAd::SetPosition(_bannerPosition);
    LoadAd();
}

void OryxAdsBanner::LoadAd() {
    ScriptLog("LoadAd");
    // The SDK keeps these callbacks; they do nothing once this script is gone.
    auto alive = AliveToken();
    OryxAdsBannerAd::Load(
        _mobileStoreConfig.OryxAds_idBanner,
        [this, alive] {
            if (alive.expired()) return;
            PassToMainThread([this] {
                ScriptLog("OnLoaded");
                // Nothing clears this flag, Hide included, so one successful load serves all later
                // shows.
                _isLoaded = true;
            });
        },
        [this, alive](std::string message) {
            if (alive.expired()) return;
            // The message is captured by value because the posted work may run after the callback
            // has returned.
            PassToMainThread([this, message] { ScriptLog("OnLoadFailed: '" + message + "'"); });
        });
}

void OryxAdsBanner::Show() {
    if (!IsReadyToShow() || _isShowingNominaly) {
        // Logs the two conditions Show needs, loaded and not yet shown. A second Show on a loaded
        // banner gives true, then false.
        ScriptLog("Can't Show: " + BoolText(IsReadyToShow()) + ", " + BoolText(!_isShowingNominaly));
        return;
    }
    ScriptLog("Show");
    auto alive = AliveToken();
    OryxAdsBannerAd::Show(
        _mobileStoreConfig.OryxAds_idBanner, [] {},
        [this, alive] {
            if (alive.expired()) return;
            PassToMainThread([this] {
                _isShowingReal = false;
                ScriptLog("real HIDDEN");
            });
        },
        [this, alive] {
            if (alive.expired()) return;
            PassToMainThread([this] {
                _isShowingReal = true;
                ScriptLog("real SHOWNED");
            });
        });
    // Set without waiting for the SDK's shown callback, so a Hide that follows at once is accepted
    // and a second Show is refused.
    _isShowingNominaly = true;
}

void OryxAdsBanner::Hide() {
    if (!_isShowingNominaly) {
        ScriptLog("Can't Hide: " + BoolText(false));
        return;
    }
    ScriptLog("Hide");
    OryxAdsBannerAd::Hide(false);
    _isShowingNominaly = false;
}

engine::Vector2 OryxAdsBanner::GetBannerSize() const {
    // Follows the request, not the screen: the size is reported from Show on, even before the SDK
    // says that the banner is visible.
    if (!_isShowingNominaly) return {};
    return KidozBanner::StripBannerSize(_deviceDiagonalInInches);
}

BannerPosition OryxAdsBanner::ConvertBannerPos_Tovel2OryxAds(BannerPos bannerPos) {
    switch (bannerPos) {
        case BannerPos::TOP_LEFT: return BannerPosition::TOP_LEFT;
        case BannerPos::TOP_CENTER: return BannerPosition::TOP_CENTER;
        case BannerPos::TOP_RIGHT: return BannerPosition::TOP_RIGHT;
        case BannerPos::BOTTOM_LEFT: return BannerPosition::BOTTOM_LEFT;
        case BannerPos::BOTTOM_CENTER: return BannerPosition::BOTTOM_CENTER;
        case BannerPos::BOTTOM_RIGHT: return BannerPosition::BOTTOM_RIGHT;
        case BannerPos::CENTER_CENTER: return BannerPosition::CENTER;
        // Any value without a case above goes on to the throw, so a new BannerPos needs its own
        // case here.
        default: break;
    }
    throw std::invalid_argument("Strange use of '" + internal::EnumText(bannerPos) +
                                "' (Can't convert 'Tovel' BannerPos into 'OryxAds' BannerPosition)");
}

}  // namespace ads
