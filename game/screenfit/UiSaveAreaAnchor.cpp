/*
 * Positions one RectTransform from the safe-area insets and the ads banner height, both converted
 * from pixels to canvas units. Awake gathers the transform, the base y and the canvas scaling, and
 * until that has succeeded UpdateAnchor does nothing. Banner events reach UpdateAnchor through a
 * subscription held while the element is enabled, and LateUpdate calls it again when the inputs
 * stored by the last run no longer match.
 */
#include "game/screenfit/UiSaveAreaAnchor.h"

#include <exception>

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"

namespace game {

void UiSaveAreaAnchor::Reflect(engine::ClassBuilder<UiSaveAreaAnchor>& b) {
    b.Requires<engine::RectTransform>()
        .Field("_align", &UiSaveAreaAnchor::_align, engine::Private)
        .Field("needToSaveY", &UiSaveAreaAnchor::needToSaveY)
        .Field("y", &UiSaveAreaAnchor::y, engine::Private | engine::NonSerialized | engine::HideInInspector)
        .InjectMethod("Construct", &UiSaveAreaAnchor::Construct);
}

void UiSaveAreaAnchor::Construct(ads::IAdsService* adsService) {
    // The listener id belongs to the service that issued it, so it is given back before the
    // pointer is replaced.
    Unsubscribe();
    _adsService = adsService;
    // Injected after the element woke (added at run time): catch up now.
    if (_woken && IsActiveAndEnabled()) {
        Subscribe();
        UpdateAnchor();
    }
}

void UiSaveAreaAnchor::Awake() {
    _rt = &engine::RectTransform::Ensure(*GetSceneObject());
    // Read once, before the first UpdateAnchor moves the element; reading it later would add the
    // insets again at every refresh.
    y = needToSaveY ? _rt->AnchoredPosition().y : 0;
    try {
        _canvasInfo.Init(*this);
    } catch (const std::exception& e) {
        // Designer data: the element stays where it was designed.
        engine::Log::Error(std::string(e.what()) + " (UiSaveAreaAnchor on " + engine::LogText::Quote(GetSceneObject()->Name()) + ")");
    }
    _woken = true;
    UpdateAnchor();
}

void UiSaveAreaAnchor::OnEnable() {
    Subscribe();
    UpdateAnchor();
}

void UiSaveAreaAnchor::OnDisable() {
    Unsubscribe();
}

void UiSaveAreaAnchor::LateUpdate() {
    if (!_canvasInfo.IsInited()) return;
    const float banner = _adsService ? _adsService->GetBannerSize().y : 0;
    // Exact comparison is enough, since UpdateAnchor stores these same values unrounded.
    if (engine::Canvas::ScreenSize() != _updatedForScreen || _canvasInfo.pixels2canvas() != _updatedForScale ||
        banner != _updatedForBanner)
        UpdateAnchor();
}

void UiSaveAreaAnchor::Subscribe() {
    // A non-zero id means already subscribed, so OnEnable and Construct may both call this without
    // adding a second listener.
    if (!_adsService || _bannerListener != 0) return;
    _bannerListener = _adsService->SubscribeOnBannerStateUpdated([this] { UpdateAnchor(); });
}

void UiSaveAreaAnchor::Unsubscribe() {
    if (_adsService && _bannerListener != 0) _adsService->UnsubscribeOnBannerStateUpdated(_bannerListener);
    _bannerListener = 0;
}

void UiSaveAreaAnchor::UpdateAnchor() {
    engine::RectTransform* rt = _rt.Get();
    if (!rt || !_canvasInfo.IsInited()) return;
    const float k = _canvasInfo.pixels2canvas();
    // Stored before the switch, so that Align::None also counts as up to date and LateUpdate does
    // not call again every frame.
    _updatedForScreen = engine::Canvas::ScreenSize();
    _updatedForScale = k;
    const float banner = _adsService ? _adsService->GetBannerSize().y : 0;
    _updatedForBanner = banner;
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    const engine::Rect safe = engine::Platform::SafeArea();
    // The safe area is measured from the bottom-left, so the top inset is what remains above YMax:
    // screen height 2400, YMax 2300 and k 0.5 give 50 canvas units.
    const float top = (screen.y - safe.YMax()) * k;
    const float bottom = safe.YMin() * k;
    const float left = safe.XMin() * k;
    const float right = (screen.x - safe.XMax()) * k;
    switch (_align) {
        case ads::Align::None:
            break;
        case ads::Align::Top:
            // With y -20, a banner of 100 pixels, k 0.5 and top 50 the result is -20 - 50 - 50 =
            // -120. The anchored x becomes 0 here and in Bottom, whatever the design had.
            rt->SetAnchoredPosition({0, y - banner * k - top});
            break;
        case ads::Align::Bottom:
            rt->SetAnchoredPosition({0, bottom + y});
            break;
        case ads::Align::Full:
            // Only the vertical edges are replaced; the designed x offsets are read back and kept,
            // unlike in FullScreen.
            rt->SetOffsetMax({rt->OffsetMax().x, -(banner * k + top)});
            rt->SetOffsetMin({rt->OffsetMin().x, bottom});
            break;
        case ads::Align::FullScreen:
            rt->SetOffsetMax({-right, -(banner * k + top)});
            rt->SetOffsetMin({left, bottom});
            break;
    }
}

}  // namespace game
