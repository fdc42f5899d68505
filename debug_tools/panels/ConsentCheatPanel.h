#pragma once
// The consent back end's state, refreshed every second, and its debug operations.
#include "debug_tools/BaseCheatPanel.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace consent {
class IConsentService;
class IConsentServiceDebug;
class IConsentImplementation;
}  // namespace consent

namespace engine {
class SceneObject;
}

namespace debug_tools {

class ConsentCheatPanel : public BaseCheatPanel {
    ENGINE_CLASS(ConsentCheatPanel, BaseCheatPanel)
public:
    // Seconds of real time between refreshes.
    static constexpr double REFRESH_PERIOD = 1.0;

    void Start() override;
    void Refresh();

    void OnClick_Reset();
    void OnClick_Revoke();
    void OnClick_Update();
    void OnClick_LoadForm();
    void OnClick_ShowForm();

private:
    static void Reflect(engine::ClassBuilder<ConsentCheatPanel>& b);
    engine::Routine RefreshLoop();
    consent::IConsentImplementation* Backend() const;
    static void SetActive(engine::SceneObject* object, bool active);

    consent::IConsentService* _consentService = nullptr;            // injected
    consent::IConsentServiceDebug* _consentServiceDebug = nullptr;  // injected
    engine::Handle<engine::Text> _status;
    engine::Handle<engine::SceneObject> _activeView;    // the controls, when there is a back end
    engine::Handle<engine::SceneObject> _unactiveView;  // the placeholder, when there is none
};

}  // namespace debug_tools
