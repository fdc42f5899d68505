/*
 * Imitates a full-screen ad and reports its outcome through the callbacks given to Init. Enabling
 * the window locks the close button and runs a timed bar for reward and interstitial ads; the
 * button unlocks when the bar ends. The link has its own colour animation, which runs
 * independently of the bar.
 */
#include "ads/house/EditorAdsWindow.h"

#include "ads/house/StoreLinkOpener.h"
#include "engine/core/Transform.h"
#include "shell/config/BuildSettings.h"
#include "shell/runtime/Animate.h"

namespace ads {

void EditorAdsWindow::Reflect(engine::ClassBuilder<EditorAdsWindow>& b) {
    b.Field("_adsType", &EditorAdsWindow::_adsType, engine::Private)
        .Field("_progressBar", &EditorAdsWindow::_progressBar, engine::Private)
        .Field("_closeButton", &EditorAdsWindow::_closeButton, engine::Private)
        .Field("_linkText", &EditorAdsWindow::_linkText, engine::Private)
        .Field("_url", &EditorAdsWindow::_url, engine::Private)
        .Operation("Show", &EditorAdsWindow::Show)
        .Operation("Close", &EditorAdsWindow::Close)
        .Operation("Skip", &EditorAdsWindow::Skip)
        .Operation("OnLinkClick", &EditorAdsWindow::OnLinkClick);
}

EditorAdsWindow::EditorAdsWindow() : _url(shell::BuildSettings::MAKER_WEB_ADDRESS) {}

void EditorAdsWindow::Init(CloseCallback onLinkClick, RewardCloseCallback onClose) {
    _onLinkClick = std::move(onLinkClick);
    _onClose = std::move(onClose);
}

void EditorAdsWindow::Show() { GetSceneObject()->SetActive(true); }

void EditorAdsWindow::Close() {
    // Deactivated before the callback, so a callback may show the window again without having that
    // undone.
    GetSceneObject()->SetActive(false);
    InvokeIfSet(_onClose, true);
}

void EditorAdsWindow::Skip() {
    GetSceneObject()->SetActive(false);
    InvokeIfSet(_onClose, false);
}

void EditorAdsWindow::OnLinkClick() {
    // Set before the fade is started, because FadeLinkColour takes its starting colour from the
    // text.
    if (engine::Text* text = _linkText.Get()) text->color = engine::Color(0, 0, 1, 1);
    // Without this, a second click during the fade would leave two routines writing the same
    // colour.
    if (_linkFade) StopRoutine(_linkFade);
    _linkFade = StartRoutine(FadeLinkColour());
    StoreLinkOpener::Open(_url);
    InvokeIfSet(_onLinkClick);
}

// Any type other than reward and interstitial returns early: no bar runs and the close button is
// left as it was.
void EditorAdsWindow::OnEnable() {
    double seconds = 0;
    if (_adsType == ads::AdsType::Reward) seconds = REWARD_BAR_SECONDS;
    else if (_adsType == ads::AdsType::Interstitial) seconds = INTERSTITIAL_BAR_SECONDS;
    else return;
    if (engine::Button* close = _closeButton.Get()) close->SetInteractable(false);
    StartRoutine(RunProgressBar(seconds));
}

engine::Routine EditorAdsWindow::RunProgressBar(double seconds) {
    engine::Handle<engine::SceneObject> bar = _progressBar;
    // Only x changes, so the bar keeps its height: a scale of (1, 2, 1) at progress 0.25 becomes
    // (0.25, 2, 1).
    auto setScale = [bar](float x) {
        if (engine::SceneObject* object = bar.Get()) {
            engine::Vector3 scale = object->GetTransform().LocalScale();
            scale.x = x;
            object->GetTransform().SetLocalScale(scale);
        }
    };
    setScale(0);
    auto fill = shell::Animate::DoRealTime(static_cast<float>(seconds), [setScale](float, float progress) {
        setScale(progress);
    });
    co_await fill;
    // Reached only once the fill has finished; the handle is looked up again because the button
    // may have gone during the wait.
    if (engine::Button* close = _closeButton.Get()) close->SetInteractable(true);
}

engine::Routine EditorAdsWindow::FadeLinkColour() {
    engine::Handle<engine::Text> text = _linkText;
    const engine::Color start = text ? text->color : engine::Color(0, 0, 1, 1);
    const engine::Color end = engine::Color::Black();
    // The link holds its colour for 0.25 seconds, then blends to black over 0.1, so it is black
    // about 0.35 seconds after the click.
    co_await engine::WaitForSecondsRealtime(LINK_FADE_DELAY_SECONDS);
    auto blend = shell::Animate::DoRealTime(static_cast<float>(LINK_FADE_SECONDS), [text, start, end](float, float p) {
        if (engine::Text* t = text.Get()) t->color = engine::Color::Lerp(start, end, p);
    });
    co_await blend;
}

}  // namespace ads
