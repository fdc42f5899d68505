/*
 * Runs a debug tool bar whose on/off state is mirrored in a persistent preference. Awake settles
 * that state and builds the buttons; a button's click comes back through CheatToolClick, which
 * replaces the open panel and closes the bar. Enable and Disable switch the canvas, while
 * OpenToolBar and CloseToolBar switch only the bar and leave the preference alone.
 */
#include "debug_tools/CheatService.h"

#include <algorithm>
#include <exception>

#include "debug_tools/BaseCheatPanel.h"
#include "debug_tools/BtnCheatTool.h"
#include "debug_tools/CheatToolList.h"
#include "debug_tools/TrustedDevicesData.h"
#include "engine/core/LogText.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "shell/config/GameVersion.h"

namespace debug_tools {

namespace {
// Shared by the whole process, so an override outlasts any one CheatService until it is reset.
std::optional<bool> developmentOverride;
std::string PrefsKey() {
    return std::string(CheatService::CHEAT_SERVICE_PREFS_KEY);
}
}  // namespace

bool CheatService::IsDevelopmentBuild() {
    return developmentOverride.value_or(!shell::GameVersion::RELEASE);
}

void CheatService::SetDevelopmentBuildOverride(std::optional<bool> development) {
    developmentOverride = development;
}

void CheatService::Reflect(engine::ClassBuilder<CheatService>& b) {
    b.Field("_toolBar", &CheatService::_toolBar, engine::Private)
        .Field("_canvas", &CheatService::_canvas, engine::Private)
        .Field("_btnCheatToolReference", &CheatService::_btnCheatToolReference, engine::Private)
        .Field("_cheatPanelsParent", &CheatService::_cheatPanelsParent, engine::Private)
        .Field("_isEnabled", &CheatService::_isEnabled, engine::Private | engine::NonSerialized)
        .InjectMethod("Construct", &CheatService::InjectContainer)
        .Operation("Enable", &CheatService::Enable)
        .Operation("Disable", &CheatService::Disable)
        .Operation("Toggle", &CheatService::Toggle)
        .Operation("OpenToolBar", &CheatService::OpenToolBar)
        .Operation("CloseToolBar", &CheatService::CloseToolBar)
        .Operation("CheatToolClick", &CheatService::CheatToolClick);
}

void CheatService::Awake() {
    try {
        // Clearing comes before the read below, so a 1 left on an untrusted device cannot enable
        // the tools: outside a development build it becomes 0 and Disable runs. On a trusted
        // device the stored 1 survives and Enable runs. A check that throws counts as untrusted.
        if (!TrustedDevicesData::IsThisDeviceTrusted()) engine::Preferences::SetInt(PrefsKey(), 0);
    } catch (const std::exception&) {
        engine::Log::Warning(DEVICE_NOT_RECOGNIZED);
        engine::Preferences::SetInt(PrefsKey(), 0);
    }
    // A preference that was never stored reads as 0. In a development build Enable writes 1 again,
    // whatever an earlier Disable stored.
    if (IsDevelopmentBuild() || engine::Preferences::GetInt(PrefsKey(), 0) == 1)
        Enable();
    else
        Disable();
    // Built even when the tools are disabled, so a later Enable only has to show the canvas.
    BuildToolButtons();
}

void CheatService::Enable() {
    _isEnabled = true;
    if (_canvas) _canvas->SetActive(true);
    engine::Preferences::SetInt(PrefsKey(), 1);
}

void CheatService::Disable() {
    _isEnabled = false;
    if (_canvas) _canvas->SetActive(false);
    engine::Preferences::SetInt(PrefsKey(), 0);
}

void CheatService::Toggle() {
    if (_isEnabled)
        Disable();
    else
        Enable();
}

void CheatService::OpenToolBar() {
    if (_toolBar) _toolBar->SetActive(true);
}

void CheatService::CloseToolBar() {
    if (_toolBar) _toolBar->SetActive(false);
}

void CheatService::BuildToolButtons() {
    std::vector<CheatToolList> lists = CheatToolList::LoadAll(CHEAT_PANELS_DIR);
    // Stability keeps the file-name order from LoadAll for equal orders: files a, b, c with orders
    // 2, 1, 1 give b, c, a.
    std::stable_sort(lists.begin(), lists.end(),
                     [](const CheatToolList& a, const CheatToolList& b) { return a.Order() < b.Order(); });
    std::vector<std::string> ids;
    // GetIds returns a copy, so moving the strings out leaves the list intact. An id named twice
    // gets two buttons.
    for (const CheatToolList& list : lists)
        for (std::string& id : list.GetIds()) ids.push_back(std::move(id));

    BtnCheatTool* reference = _btnCheatToolReference.Get();
    if (!reference) {
        engine::Log::Error("CheatService: no tool button template (_btnCheatToolReference)");
    } else {
        engine::SceneObject* parent = reference->GetSceneObject()->Parent();
        for (const std::string& id : ids) {
            engine::SceneObject* copy = GetSceneObject()->GetWorld().Instantiate(*reference->GetSceneObject(), parent);
            // The callback keeps a raw pointer to this service, so the buttons must not be clicked
            // after it is gone.
            if (auto* button = copy->GetComponent<BtnCheatTool>())
                button->Init(id, [this](const std::string& panelId) { CheatToolClick(panelId); });
        }
        // Hides the template itself; the copies are unaffected, since Init activates each one.
        reference->GetSceneObject()->SetActive(false);
    }
    CloseToolBar();
}

// Clicking the id of the panel already open destroys it and creates a fresh one.
void CheatService::CheatToolClick(const std::string& cheatToolId) {
    engine::World& world = GetSceneObject()->GetWorld();
    if (engine::Component* opened = _openedCheatPanel.Get()) world.Destroy(opened->GetSceneObject());
    // Cleared at once, so an id that opens nothing leaves OpenedCheatPanel null.
    _openedCheatPanel = nullptr;

    // The id "General" gives "CheatPanels/General", looked up as "CheatPanels/General.json".
    const std::string path = std::string(CHEAT_PANELS_DIR) + "/" + cheatToolId;
    // An id without a template opens nothing; LoadTemplate would report it as an error.
    if (!cheatToolId.empty() && engine::Resources::Find(path + ".json")) {
        if (engine::SceneObject* original = engine::SceneFile::LoadTemplate(world, path)) {
            engine::SceneObject* copy = _diContainer ? _diContainer->InstantiateTemplate(*original, _cheatPanelsParent.Get())
                                                     : world.Instantiate(*original, _cheatPanelsParent.Get());
            if (auto* panel = copy->GetComponent<BaseCheatPanel>()) {
                // Stored before Open, so OpenedCheatPanel already returns this panel while it
                // opens.
                _openedCheatPanel = panel;
                panel->Open();
            } else {
                engine::Log::Error("CheatService: panel template '" + engine::LogText::Quote(path) + "' has no BaseCheatPanel");
                // An untracked copy could not be removed by the next click, so it is destroyed
                // here.
                world.Destroy(copy);
            }
        }
    }
    // Reached on every outcome, so an empty id simply closes the open panel and the bar.
    CloseToolBar();
}

void CheatService::Log(std::string_view) {}

BaseCheatPanel* CheatService::OpenedCheatPanel() const {
    return dynamic_cast<BaseCheatPanel*>(_openedCheatPanel.Get());
}

}  // namespace debug_tools
