/*
 * Loads one AdMob banner view, keeps it hidden until Show, and replaces it after a failed load.
 * LoadAd builds the view and its handlers, which post their work to the main thread. OnLoaded
 * makes the banner available, while OnLoadFailed destroys the view and schedules another LoadAd.
 * Show and Hide change only the visibility of the loaded view, and _isShowingNominaly records
 * which of them took effect last.
 */
#include "ads/networks/admob/AdmobBanner.h"

#include <fmt/format.h>

#include <stdexcept>

#include "ads/networks/admob/AdmobRequestCreator.h"
#include "shell/config/TargetStore.h"

namespace ads {
void AdmobBanner::Init(engine::Handle<engine::Component> player, shell::IMainThreadExecutor* executor,
                       const shell::AppConfig& appConfig) {
    // Must come before LoadAd, which reads the banner id from these settings. The at call throws
    // when the store has no entry.
    _mobileStoreConfig = appConfig.MobileStoreConfigs.at(shell::TargetStore::StoreId());
    StartScript("Admob - Banner", player, executor);
    LoadAd();
}

void AdmobBanner::LoadAd() {
    ScriptLog("LoadAd");
    sdk::gma::AdSize size =
        sdk::gma::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(sdk::gma::AdSize::FullWidth);
    sdk::gma::AdPosition position = ConvertBannerPos_Tovel2Admob(AdServiceConfig::BANNER_ORIENTATION);
    _bannerView = std::make_shared<sdk::gma::BannerView>(_mobileStoreConfig.Admob_idBanner, size, position);
    auto post = Poster();
    // Any thread for all five; each only hands over.
    _loadedId = _bannerView->OnBannerAdLoaded.AddListener([this, post] { post([this] { OnLoaded(); }); });
    _loadFailedId = _bannerView->OnBannerAdLoadFailed.AddListener([this, post](const sdk::gma::LoadAdError& error) {
        // The text is copied out because the posted action may run after the SDK's error object is
        // gone.
        std::string message = error.GetMessage();
        post([this, message] { OnLoadFailed(message); });
    });
    _bannerView->OnAdFullScreenContentOpened.AddListener([this, post] { post([this] { OnAdFullScreenContentOpened(); }); });
    _bannerView->OnAdFullScreenContentClosed.AddListener([this, post] { post([this] { OnAdFullScreenContentClosed(); }); });
    _bannerView->OnAdPaid.AddListener([this, post](const sdk::gma::AdValue&) { post([this] { OnAdPaid(); }); });
    // Requested last, so the handlers are in place before a result can arrive.
    _bannerView->LoadAd(AdmobRequestCreator::Inst().CreateAdRequest(_mobileStoreConfig));
}

void AdmobBanner::OnLoaded() {
    // A posted report may run after DestroyAd has dropped the view.
    if (!_bannerView) return;
    ScriptLog("OnLoaded - try hide automaticaly");
    // With both load handlers removed, a later failed refresh of this view doesn't reach
    // OnLoadFailed, which would destroy a working banner.
    _bannerView->OnBannerAdLoaded.RemoveListener(_loadedId);
    _bannerView->OnBannerAdLoadFailed.RemoveListener(_loadFailedId);
    _loadedId = _loadFailedId = 0;
    _bannerView->Hide();
    _isLoaded = true;
}

void AdmobBanner::OnLoadFailed(const std::string& message) {
    ScriptLog("OnLoadFailed: '" + message + "'");
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds);
}

void AdmobBanner::OnAdFullScreenContentOpened() { ScriptLog("OnOpened"); }

void AdmobBanner::OnAdFullScreenContentClosed() { ScriptLog("OnClosed"); }

void AdmobBanner::OnAdPaid() { ScriptLog("OnAdPaid"); }

void AdmobBanner::Show() {
    if (!IsReadyToShow() || _isShowingNominaly) {
        // The second flag is printed negated, as a condition for showing: a ready banner already
        // on screen logs "Can't Show: True, False".
        ScriptLog(fmt::format("Can't Show: {}, {}", BoolText(IsReadyToShow()), BoolText(!_isShowingNominaly)));
        return;
    }
    ScriptLog("Show");
    _bannerView->Show();
    _isShowingNominaly = true;
}

void AdmobBanner::Hide() {
    if (!_isShowingNominaly) {
        ScriptLog(fmt::format("Can't Hide: {}", BoolText(false)));
        return;
    }
    ScriptLog("Hide");
    _bannerView->Hide();
    _isShowingNominaly = false;
}

engine::Vector2 AdmobBanner::GetBannerSize() const {
    // A hidden banner takes no space, so its size is zero. A shown view of 1080 by 168 pixels
    // gives width 1080 and height 168 plus EXTRA_HEIGHT_PIXELS.
    if (!_bannerView || !_isShowingNominaly) return {0, 0};
    return {_bannerView->GetWidthInPixels(), _bannerView->GetHeightInPixels() + EXTRA_HEIGHT_PIXELS};
}

void AdmobBanner::DestroyAd() {
    // Makes a repeat harmless: OnLoadFailed calls this, then RequestNewAdAfter calls it again.
    if (!_bannerView) return;
    _bannerView->Destroy();
    _isShowingNominaly = false;
    _isLoaded = false;
    _bannerView.reset();
}

void AdmobBanner::Dispose() {
    // The check avoids the "Can't Hide" line when no banner is shown.
    if (_isShowingNominaly) Hide();
}

sdk::gma::AdPosition AdmobBanner::ConvertBannerPos_Tovel2Admob(BannerPos bannerPos) {
    using sdk::gma::AdPosition;
    switch (bannerPos) {
        case BannerPos::TOP_LEFT: return AdPosition::TopLeft;
        case BannerPos::TOP_CENTER: return AdPosition::Top;
        case BannerPos::TOP_RIGHT: return AdPosition::TopRight;
        case BannerPos::BOTTOM_LEFT: return AdPosition::BottomLeft;
        case BannerPos::BOTTOM_CENTER: return AdPosition::Bottom;
        case BannerPos::BOTTOM_RIGHT: return AdPosition::BottomRight;
        case BannerPos::CENTER_CENTER: return AdPosition::Center;
        default: break;
    }
    // LoadAd converts the position before it creates the view, so an unmapped position throws with
    // no new view made.
    throw std::invalid_argument(fmt::format(
        "Strange use of '{}' (Can't convert 'Tovel' BannerPos into 'Admob' AdPosition)", ToString(bannerPos)));
}

}  // namespace ads
