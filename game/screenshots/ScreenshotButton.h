#pragma once
// The screenshot button: starts the screenshot package's capture, asking first for the storage
// permission on Android versions that need it (API level 32 and below). Without the permission
// it only asks; the player presses again once it is granted.
#include <string>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/screenshot/ScreenCapture.h"
#include "engine/ui/Button.h"

namespace game {

class ScreenshotButton : public engine::Component {
    ENGINE_CLASS(ScreenshotButton, engine::Component)
public:
    // The last Android API level on which writing to the gallery needs the storage permission.
    static constexpr int LAST_API_LEVEL_WITH_STORAGE_PERMISSION = 32;
    static constexpr const char* sUserPermission = "userGaleryPermission";

    engine::Handle<engine::Button> m_Button;
    engine::Handle<engine::ScreenCapture> m_ScreenshotManager;  // the package's capture component in the scene

    // Preference "userGaleryPermission", −1 when never stored.
    static int userPermission();
    static void setUserPermission(int value);

    void Start() override;
    void OnClick();

private:
    static void Reflect(engine::ClassBuilder<ScreenshotButton>& b);
    bool _listening = false;
};

}  // namespace game
