/*
 * Starts a screen capture when the button is pressed, or requests the storage permission while
 * that is still needed. Start looks up the capture component and the button and keeps handles to
 * both. OnClick does nothing when the capture component was not found or is gone.
 */
#include "game/screenshots/ScreenshotButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"

namespace game {

void ScreenshotButton::Reflect(engine::ClassBuilder<ScreenshotButton>& b) {
    b.Requires<engine::Button>().Operation("OnClick", &ScreenshotButton::OnClick);
}

int ScreenshotButton::userPermission() {
    return engine::Preferences::GetInt(sUserPermission, -1);
}

void ScreenshotButton::setUserPermission(int value) {
    engine::Preferences::SetInt(sUserPermission, value);
}

void ScreenshotButton::Start() {
    m_ScreenshotManager = GetSceneObject()->GetWorld().FindObjectOfType<engine::ScreenCapture>(true);
    m_Button = GetComponent<engine::Button>();
    if (engine::Button* button = m_Button.Get(); button && !_listening) {
        // The listener holds a handle and not this, so a click that arrives after the component is
        // gone finds null and is ignored.
        engine::Handle<ScreenshotButton> self(this);
        button->onClick.AddListener([self] {
            if (ScreenshotButton* b = self.Get()) b->OnClick();
        });
        // Keeps a second Start from adding another listener, which would run OnClick twice per
        // press.
        _listening = true;
    }
}

void ScreenshotButton::OnClick() {
    engine::ScreenCapture* capture = m_ScreenshotManager.Get();
    if (!capture) return;
    const std::string_view permission = engine::Platform::WRITE_EXTERNAL_STORAGE;
    // On level 33 the first test already passes and the permission is not queried; on level 32 the
    // query decides.
    if (engine::Platform::AndroidApiLevel() > LAST_API_LEVEL_WITH_STORAGE_PERMISSION ||
        engine::Platform::HasUserAuthorizedPermission(permission)) {
        capture->Capture();
        return;
    }
    engine::Platform::RequestUserPermission(permission, nullptr);
}

}  // namespace game
