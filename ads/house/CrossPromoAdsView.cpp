/*
 * Shows the house ads by choosing among the windows in _adsWindows and carrying their close result
 * back to the caller. A full-screen show picks a window, initialises it, pauses the banner, stores
 * the caller's callback and then activates the window. The window's close comes back through the
 * On...Close method of that format, which lifts the pause and calls the stored callback. Banner
 * strips take no pause and keep no callback. Window handles are resolved again at each use, and
 * one that yields null is skipped.
 */
#include "ads/house/CrossPromoAdsView.h"

#include <stdexcept>

#include "ads/house/CrossPromoAdsBannerSize.h"
#include "engine/ui/Canvas.h"
#include "shell/config/TargetStore.h"
#include "shell/runtime/Animate.h"
#include "shell/runtime/ListExtensions.h"

namespace ads {

void CrossPromoAdsView::Reflect(engine::ClassBuilder<CrossPromoAdsView>& b) {
    b.Inject("_adsService", &CrossPromoAdsView::_adsService)
        .Field("_colors", &CrossPromoAdsView::_colors, engine::Private)
        .Field("_adsWindows", &CrossPromoAdsView::_adsWindows, engine::Private)
        .Field("_dummyBg", &CrossPromoAdsView::_dummyBg, engine::Private | engine::CanBeNull)
        .Field("_dummyCanvas", &CrossPromoAdsView::_dummyCanvas, engine::Private | engine::CanBeNull)
        .Operation("EnableDummy", &CrossPromoAdsView::EnableDummy)
        .Operation("DisableDummy", &CrossPromoAdsView::DisableDummy);
}

engine::Color CrossPromoAdsView::BtnColor() const {
    const shell::StoreId store = shell::TargetStore::StoreId();
    // The first entry for the store wins; a duplicate further down has no effect.
    for (const CrossPromoBtnColor& entry : _colors)
        if (entry.StoreId() == store) return entry.Clr();
    throw std::runtime_error("CrossPromoAdsView: no link-button colour for " + std::string(shell::StoreIdName(store)));
}

void CrossPromoAdsView::Init() {
    // Looked up before the loop, so a store without a colour throws before any window has been
    // changed.
    const engine::Color color = BtnColor();
    for (const auto& window : _adsWindows)
        if (CrossPromoAdsWindow* w = window.Get()) w->SetBtnColor(color);
}

// Keeps the order of the list and checks only the format, so inactive windows are included. The
// pointers are borrowed from the handles and meant for immediate use.
std::vector<CrossPromoAdsWindow*> CrossPromoAdsView::WindowsOf(AdsType t) const {
    std::vector<CrossPromoAdsWindow*> windows;
    for (const auto& window : _adsWindows)
        if (CrossPromoAdsWindow* w = window.Get(); w && w->AdsType() == t) windows.push_back(w);
    return windows;
}

// An empty function brings the random choice back.
void CrossPromoAdsView::SetWindowPicker(std::function<std::size_t(std::size_t)> picker) {
    _windowPicker = std::move(picker);
}

CrossPromoAdsWindow& CrossPromoAdsView::PickWindow(AdsType t) {
    const std::vector<CrossPromoAdsWindow*> windows = WindowsOf(t);
    if (windows.empty()) throw std::runtime_error("CrossPromoAdsView: no window for " + ToString(t));
    std::size_t index = _windowPicker ? _windowPicker(windows.size())
                                      : static_cast<std::size_t>(shell::ListExtensions::DefaultRandom(
                                            0, static_cast<int>(windows.size())));
    // An index outside the list falls back to the first window: with 3 candidates, an answer of 3
    // or more shows window 0. A negative random value, cast to an unsigned type, is huge and ends
    // here too.
    if (index >= windows.size()) index = 0;
    return *windows[index];
}

// The window is picked and initialised before the banner pause, so that a show that fails (no
// window, no back-fill application) leaves no pause that nothing would lift.
void CrossPromoAdsView::ShowReward(RewardCloseCallback cb) {
    CrossPromoAdsWindow& window = PickWindow(AdsType::Reward);
    // The window keeps this lambda, which holds the raw view pointer, so the view has to outlive
    // any close of the window.
    window.Init({}, [this](bool earned) { OnRewardClose(earned); });
    if (_adsService) _adsService->Pause(AdsType::Banner, this);
    // Stored before Show, so a close during activation already finds it. When the pick or the Init
    // throws, the callback of an earlier show stays in place.
    _rewardCloseCallback = std::move(cb);
    window.Show();
}

void CrossPromoAdsView::ShowRewardedInterstitial(RewardCloseCallback cb) {
    CrossPromoAdsWindow& window = PickWindow(AdsType::RewardedInterstitial);
    window.Init({}, [this](bool earned) { OnRewardInterClose(earned); });
    if (_adsService) _adsService->Pause(AdsType::Banner, this);
    _rewardInterCloseCallback = std::move(cb);
    window.Show();
}

void CrossPromoAdsView::ShowInterstitial(CloseCallback cb) {
    CrossPromoAdsWindow& window = PickWindow(AdsType::Interstitial);
    // The flag is dropped because Close and Skip end an interstitial alike.
    window.Init({}, [this](bool) { OnInterstitialClose(); });
    if (_adsService) _adsService->Pause(AdsType::Banner, this);
    _interstitialCloseCallback = std::move(cb);
    window.Show();
}

void CrossPromoAdsView::OnRewardClose(bool earned) {
    // Resumed before the callback runs: a callback that starts another show pauses the banner
    // again, and a Resume after it would follow that new pause.
    if (_adsService) _adsService->Resume(AdsType::Banner, this);
    InvokeIfSet(_rewardCloseCallback, earned);
}

void CrossPromoAdsView::OnRewardInterClose(bool earned) {
    if (_adsService) _adsService->Resume(AdsType::Banner, this);
    InvokeIfSet(_rewardInterCloseCallback, earned);
}

void CrossPromoAdsView::OnInterstitialClose() {
    if (_adsService) _adsService->Resume(AdsType::Banner, this);
    InvokeIfSet(_interstitialCloseCallback);
}

// The callback is neither kept nor called.
void CrossPromoAdsView::ShowAppOpen(CloseCallback) {}

void CrossPromoAdsView::ShowBanner() {
    for (CrossPromoAdsWindow* window : WindowsOf(AdsType::Banner)) {
        // "Banner_Top" passes and "Banner_Bottom" does not. Every matching strip is shown; no
        // random pick is made here.
        if (!window->GetSceneObject()->Name().ends_with("_Top")) continue;
        window->Init({}, {});
        window->Show();
    }
}

void CrossPromoAdsView::HideBanner() {
    // Strips that were not shown are closed as well; this only deactivates them, since ShowBanner
    // hands over no close callback.
    for (CrossPromoAdsWindow* window : WindowsOf(AdsType::Banner)) window->Close();
}

engine::Vector2 CrossPromoAdsView::GetBannerSize() const {
    for (CrossPromoAdsWindow* window : WindowsOf(AdsType::Banner)) {
        // The first active strip in list order decides the size. Without a size component it still
        // reports the screen width, for example (1080, 0).
        if (!window->GetSceneObject()->ActiveInHierarchy()) continue;
        auto* size = window->GetSceneObject()->GetComponentInChildren<CrossPromoAdsBannerSize>(true);
        return {engine::Canvas::ScreenSize().x, size ? size->GetBannerSize().y : 0.0f};
    }
    return {};
}

// Asked by the ads service on every check; walks the list without copying it.
bool CrossPromoAdsView::IsWindowActive(AdsType t) const {
    for (const auto& handle : _adsWindows) {
        const CrossPromoAdsWindow* window = handle.Get();
        // A window under an inactive parent does not count, even after its own Show.
        if (window && window->AdsType() == t && window->GetSceneObject()->ActiveInHierarchy()) return true;
    }
    return false;
}

void CrossPromoAdsView::EnableDummy() {
    if (engine::SceneObject* overlay = _dummyCanvas.Get()) overlay->SetActive(true);
    StartRoutine(FadeDummyIn());
}

engine::Routine CrossPromoAdsView::FadeDummyIn() {
    // The handle is copied and resolved at each step, so an image destroyed during the fade is
    // skipped instead of being reached through a stale pointer.
    engine::Handle<engine::UiImage> bg = _dummyBg;
    auto fade = shell::Animate::DoRealTime(0.2f, [bg](float, float progress) {
        // Alpha ends at 0.5; at progress 0.5 it is 0.25.
        if (engine::UiImage* image = bg.Get()) image->color.a = 0.5f * progress;
    });
    if (engine::UiImage* image = bg.Get()) image->color.a = 0;
    co_await fade;
}

void CrossPromoAdsView::DisableDummy() {
    if (engine::UiImage* image = _dummyBg.Get()) image->color.a = 0;
    if (engine::SceneObject* overlay = _dummyCanvas.Get()) overlay->SetActive(false);
}

}  // namespace ads
