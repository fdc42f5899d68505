/*
 * Shows the outcome of a screenshot export in a popup with translated text. While the component is
 * enabled, two listeners pass export events to the success and failure callbacks; each callback
 * sets msgLoc, translates it and hands the text to ShowScreenshotStatusPopup. The permission
 * callback takes the same path but is not attached to either event here. Closing the popup leads
 * on to a request for an interstitial ad.
 */
#include "game/screenshots/ScreenPopupLocalize.h"

#include <utility>

#include "engine/core/ProcessContext.h"
#include "engine/core/SceneObject.h"
#include "engine/localization/Localization.h"
#include "engine/platform/Platform.h"
#include "engine/screenshot/ScreenCapture.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// A fresh process has none of the scene's objects yet and the start values.
const bool SCREEN_POPUP_LOCALIZE_REGISTERED = engine::ProcessContext::RegisterLayerState("game::ScreenPopupLocalize", [] {
    ScreenPopupLocalize::instance = {};
});
}  // namespace

void ScreenPopupLocalize::Reflect(engine::ClassBuilder<ScreenPopupLocalize>& b) {
    b.Field("popupScreenshot", &ScreenPopupLocalize::popupScreenshot)
        .Field("msgLoc", &ScreenPopupLocalize::msgLoc, engine::NonSerialized)
        .Inject("_adsService", &ScreenPopupLocalize::_adsService)
        .Operation("ExportSuccessCallback", &ScreenPopupLocalize::ExportSuccessCallback)
        .Operation("ExportFailureCallback", &ScreenPopupLocalize::ExportFailureCallback)
        .Operation("ExportFailurePermissionCallback", &ScreenPopupLocalize::ExportFailurePermissionCallback)
        .Operation("ShowScreenshotStatusPopup", &ScreenPopupLocalize::ShowScreenshotStatusPopup)
        .Operation("CloseScreenshotStatusPopup", &ScreenPopupLocalize::CloseScreenshotStatusPopup);
}

void ScreenPopupLocalize::Start() {
    instance = this;
}

void ScreenPopupLocalize::OnEnable() {
    // Drops ids still held from an earlier enable, so one export cannot show the popup through two
    // listeners.
    Unsubscribe();
    _succeededId =
        engine::ScreenCapture::ExportSucceeded().AddListener([this](const std::string& r) { ExportSuccessCallback(r); });
    _failedId = engine::ScreenCapture::ExportFailed().AddListener([this](const std::string& r) { ExportFailureCallback(r); });
}

void ScreenPopupLocalize::OnDisable() {
    Unsubscribe();
}

void ScreenPopupLocalize::Unsubscribe() {
    // The ids become 0 as they are removed, so OnEnable can call this whether or not anything was
    // registered.
    engine::ScreenCapture::ExportSucceeded().RemoveListener(std::exchange(_succeededId, 0));
    engine::ScreenCapture::ExportFailed().RemoveListener(std::exchange(_failedId, 0));
}

// The reported path is not used: the message is the translated term followed directly by the
// product name in single quotes, so a term "Saved to " and a product "Game" read "Saved to
// 'Game'".
void ScreenPopupLocalize::ExportSuccessCallback(std::string) {
    msgLoc = "ScreenSuccessed";
    ShowScreenshotStatusPopup(engine::Localization::GetTermTranslation(msgLoc) + "'" + engine::Platform::ProductName() +
                              "'");
}

// The reason is dropped as well; the player sees the same general text for any failure.
void ScreenPopupLocalize::ExportFailureCallback(std::string) {
    msgLoc = "ScreenFailed";
    ShowScreenshotStatusPopup(engine::Localization::GetTermTranslation(msgLoc));
}

void ScreenPopupLocalize::ExportFailurePermissionCallback() {
    msgLoc = "ScreenFailed";
    // Banners are asked for before the popup opens, and also when the popup object is gone.
    // Without an injected service the step is skipped and the message still appears.
    if (_adsService) _adsService->ShowBanners();
    ShowScreenshotStatusPopup(engine::Localization::GetTermTranslation(msgLoc));
}

void ScreenPopupLocalize::ShowScreenshotStatusPopup(std::string msg) {
    engine::SceneObject* popup = popupScreenshot.Get();
    // The handle may be empty or its object gone; the callbacks have set msgLoc by then, but
    // nothing is shown.
    if (!popup) return;
    popup->SetActive(true);
    if (auto* text = popup->GetComponentInChildren<engine::Text>(true)) text->SetText(std::move(msg));
}

void ScreenPopupLocalize::CloseScreenshotStatusPopup() {
    if (engine::SceneObject* popup = popupScreenshot.Get()) popup->SetActive(false);
    // Requested even when there was no popup to hide, so each call of this method with a service
    // present asks for one interstitial.
    if (_adsService) _adsService->ShowInterstitial(nullptr);
}

}  // namespace game
