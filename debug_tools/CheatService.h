#pragma once
// The hidden debug tool bar on the debug canvas: switched on in development builds, on trusted
// devices (where it remembers its state) or by the hidden button and the gesture sequence; it
// builds one button per panel id of the tool lists and opens at most one panel at a time.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/config/BuildSettings.h"

namespace engine {
class DiContainer;
class SceneObject;
}  // namespace engine

namespace debug_tools {

class BaseCheatPanel;
class BtnCheatTool;

class CheatService : public engine::Component {
    ENGINE_CLASS(CheatService, engine::Component)
public:
    // Persistent preference: 1 enabled, 0 disabled.
    static constexpr std::string_view CHEAT_SERVICE_PREFS_KEY = shell::BuildSettings::CHEAT_SERVICE_PREFS_KEY;
    // Resource folder of the tool lists and the panel templates.
    static constexpr std::string_view CHEAT_PANELS_DIR = "CheatPanels";
    static constexpr std::string_view DEVICE_NOT_RECOGNIZED = "Tovel(BootStrapper): Device not recognized";

    // A development build switches the tools on at every start. Tests play a store build by
    // setting the override; nullopt goes back to the build's own flag.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuildOverride(std::optional<bool> development);

    void Awake() override;

    bool IsEnabled() const { return _isEnabled; }
    void Enable();
    void Disable();
    void Toggle();
    void OpenToolBar();
    void CloseToolBar();
    // Destroys the open panel, opens the panel template named `cheatToolId` (when there is one)
    // and closes the tool bar.
    void CheatToolClick(const std::string& cheatToolId);
    // Kept for panels that report through the tool bar; prints nothing.
    void Log(std::string_view text);

    BaseCheatPanel* OpenedCheatPanel() const;
    engine::SceneObject* ToolBar() const { return _toolBar.Get(); }
    engine::SceneObject* CanvasObject() const { return _canvas.Get(); }

private:
    static void Reflect(engine::ClassBuilder<CheatService>& b);
    void InjectContainer(engine::DiContainer* container) { _diContainer = container; }
    void BuildToolButtons();

    engine::DiContainer* _diContainer = nullptr;
    engine::Handle<engine::SceneObject> _toolBar;
    engine::Handle<engine::SceneObject> _canvas;
    engine::Handle<BtnCheatTool> _btnCheatToolReference;
    engine::Handle<engine::SceneObject> _cheatPanelsParent;
    bool _isEnabled = false;
    engine::Handle<engine::Component> _openedCheatPanel;
};

}  // namespace debug_tools
