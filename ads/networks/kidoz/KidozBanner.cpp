/*
 * Drives one banner through the plugin's static calls and events, and works out its pixel size
 * from the screen. Init attaches the handlers before it asks for the first load, so an early
 * answer is not missed. A load event sets _isLoaded, which Show requires; Show and Hide switch
 * _isShowingNominaly, which GetBannerSize reads. The handlers reach the main thread through the
 * poster and are detached by Dispose.
 */
#include "ads/networks/kidoz/KidozBanner.h"

#include <cmath>
#include <stdexcept>

#include "ads/contracts/AdServiceConfig.h"
#include "ads/contracts/internal/EnumText.h"
#include "ads/networks/kidoz/KidozEvents.h"
#include "engine/platform/Platform.h"
#include "shell/config/TargetStore.h"

namespace ads {
namespace {

using sdk::kidoz::Kidoz;

// A platform that reports no density is taken as the baseline one.
float ScreenDpi() {
    float dpi = engine::Platform::Dpi();
    return dpi > 0 ? dpi : 160.0f;
}

}  // namespace

void KidozBanner::Init(engine::Handle<engine::Component> routinePlayer,
                       shell::IMainThreadExecutor* mainThreadExecutor, const shell::AppConfig& appConfig) {
    auto store = appConfig.MobileStoreConfigs.find(shell::TargetStore::StoreId());
    // A store without an entry keeps the default settings instead of throwing.
    if (store != appConfig.MobileStoreConfigs.end()) _mobileStoreConfig = store->second;
    StartScript("Kidoz - Banner", routinePlayer, mainThreadExecutor);
    // Converted before any handler is attached, so an unsupported position throws without leaving
    // handlers on the plugin's events.
    _bannerPosition = ConvertBannerPos_Tovel2Kidoz(AdServiceConfig::BANNER_ORIENTATION);
    _deviceDiagonalInInches = DeviceDiagonalSizeInInches();
    auto pass = Poster();
    using kidoz_events::AttachOnMain;
    // The plugin's events are static and outlive this script, so each attachment stores its own
    // undo for DetachAll.
    AddDetach(AttachOnMain(Kidoz::bannerReady, pass, [this](const std::string&) { OnLoaded(); }));
    AddDetach(AttachOnMain(Kidoz::bannerLoadError, pass, [this](const std::string& t) { OnLoadFailed(t); }));
    AddDetach(AttachOnMain(Kidoz::bannerClose, pass, [this](const std::string&) { OnClose(); }));
    AddDetach(AttachOnMain(Kidoz::bannerShowError, pass, [this](const std::string& t) { OnShowFail(t); }));
    AddDetach(AttachOnMain(Kidoz::bannerNoOffers, pass, [this](const std::string& t) { OnNoOffers(t); }));
    LoadAd();
}

void KidozBanner::LoadAd() {
    ScriptLog("LoadAd");
    Kidoz::loadBanner(false, _bannerPosition);
}

void KidozBanner::Show() {
    // Hide leaves _isLoaded set, so a hidden banner can be shown again without another load.
    if (!IsReadyToShow() || _isShowingNominaly) {
        // The second value is true when the banner is not yet showing: a repeated Show of a loaded
        // banner logs true, then false.
        ScriptLog("Can't Show: " + BoolText(IsReadyToShow()) + ", " + BoolText(!_isShowingNominaly));
        return;
    }
    ScriptLog("Show");
    Kidoz::showBanner();
    _isShowingNominaly = true;
}

void KidozBanner::Hide() {
    if (!_isShowingNominaly) {
        ScriptLog("Can't Hide: " + BoolText(false));
        return;
    }
    ScriptLog("Hide");
    Kidoz::hideBanner();
    _isShowingNominaly = false;
}

engine::Vector2 KidozBanner::GetBannerSize() const {
    if (!_isShowingNominaly) return {};
    return StripBannerSize(_deviceDiagonalInInches);
}

float KidozBanner::DeviceDiagonalSizeInInches() {
    // For example, 1080 x 1920 pixels at 480 dpi give 2.25 by 4 inches, a diagonal of about 4.6.
    const float dpi = ScreenDpi();
    const float w = static_cast<float>(engine::Platform::ScreenWidth()) / dpi;
    const float h = static_cast<float>(engine::Platform::ScreenHeight()) / dpi;
    return std::sqrt(w * w + h * h);
}

engine::Vector2 KidozBanner::StripBannerSize(float deviceDiagonalInInches) {
    // Exactly 6.5 inches still takes 50 dp. At 480 dpi that is 480 / 160 * 50 = 150 pixels; a 9.4
    // inch screen at 320 dpi gets 320 / 160 * 90 = 180.
    const float heightDp = deviceDiagonalInInches > 6.5f ? 90.0f : 50.0f;
    return {static_cast<float>(engine::Platform::ScreenWidth()), ScreenDpi() / 160.0f * heightDp};
}

Kidoz::BANNER_POSITION KidozBanner::ConvertBannerPos_Tovel2Kidoz(BannerPos bannerPos) {
    switch (bannerPos) {
        case BannerPos::TOP_LEFT: return Kidoz::TOP_LEFT;
        case BannerPos::TOP_CENTER: return Kidoz::TOP_CENTER;
        case BannerPos::TOP_RIGHT: return Kidoz::TOP_RIGHT;
        case BannerPos::BOTTOM_LEFT: return Kidoz::BOTTOM_LEFT;
        case BannerPos::BOTTOM_CENTER: return Kidoz::BOTTOM_CENTER;
        case BannerPos::BOTTOM_RIGHT: return Kidoz::BOTTOM_RIGHT;
        default: break;
    }
    throw std::invalid_argument("Strange use of '" + internal::EnumText(bannerPos) +
                                "' (Can't convert 'Tovel' BannerPos into 'Kidoz' BANNER_POSITION)");
}

void KidozBanner::OnLoaded() {
    ScriptLog("OnLoaded");
    _isLoaded = true;
}

void KidozBanner::OnLoadFailed(const std::string& text) {
    ScriptLog("OnLoadFailed: '" + text + "'");
    // Of the five event handlers, only this one schedules another load.
    RequestNewAdAfter(_mobileStoreConfig.Kidoz_waitLoadAfterErrorSeconds);
}

void KidozBanner::OnClose() { ScriptLog("OnClose"); }

void KidozBanner::OnShowFail(const std::string& text) { ScriptLog("OnShowFail: '" + text + "'"); }

void KidozBanner::OnNoOffers(const std::string& text) { ScriptLog("OnNoOffers: '" + text + "'"); }

}  // namespace ads
