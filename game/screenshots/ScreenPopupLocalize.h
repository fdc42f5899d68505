#pragma once
// The localised status popup of the screenshot package: answers its export events while enabled.
#include <string>

#include "ads/contracts/IAdsService.h"
#include "engine/core/ClassBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class ScreenPopupLocalize : public engine::Component {
    ENGINE_CLASS(ScreenPopupLocalize, engine::Component)
public:
    // The last one started; null once it is gone.
    static inline engine::Handle<ScreenPopupLocalize> instance;

    engine::Handle<engine::SceneObject> popupScreenshot;  // its first text below shows the message
    std::string msgLoc;                                   // localisation term of the message shown
    ads::IAdsService* _adsService = nullptr;              // injected

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // `resolution` is what the package reports: the saved file's path, the failure's reason.
    void ExportSuccessCallback(std::string resolution);
    void ExportFailureCallback(std::string resolution);
    void ExportFailurePermissionCallback();
    void ShowScreenshotStatusPopup(std::string msg);
    void CloseScreenshotStatusPopup();

private:
    static void Reflect(engine::ClassBuilder<ScreenPopupLocalize>& b);
    void Unsubscribe();
    engine::ListenerId _succeededId = 0;
    engine::ListenerId _failedId = 0;
};

}  // namespace game
