#pragma once
// A throw-away resource root for the tool lists and panel templates, a small debug canvas, and
// "runs" of the app: each run is a new world and container over the same preferences, so a test
// can restart the app and see what the tool bar remembers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "debug_tools/CheatService.h"
#include "debug_tools/TrustedDevicesData.h"
#include "engine/EngineClasses.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/di/DiContainer.h"
#include "engine/di/RegisterDiClasses.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "debug_tools/DebugToolsClasses.h"
#include "support/FreshProcess.h"

namespace debug_tools_test {

namespace fs = std::filesystem;

// Canvas, tool bar with the template button, panel parent, hidden button and gesture detector.
inline const char* const CHEAT_CANVAS = R"({"objects": [
  {"id": 1, "name": "CheatService", "components": [
     {"id": 2, "type": "CheatService", "fields": {
        "_toolBar": {"ref": 20}, "_canvas": {"ref": 10}, "_btnCheatToolReference": {"ref": 32},
        "_cheatPanelsParent": {"ref": 40}}},
     {"id": 3, "type": "GestureCodeCatcher"}],
   "children": [
     {"id": 50, "name": "Hidden", "components": [{"id": 51, "type": "CheatBtnForTrustedDevice"}]},
     {"id": 10, "name": "Canvas", "components": [], "children": [
        {"id": 20, "name": "ToolBar", "components": [], "children": [
           {"id": 30, "name": "BtnCheatTool", "components": [
              {"id": 31, "type": "Text", "fields": {"text": "label"}},
              {"id": 32, "type": "BtnCheatTool", "fields": {"_text": {"ref": 31}}}]}]},
        {"id": 40, "name": "Panels", "components": []}]}]}]})";

class DebugToolsFixture : public test::FreshProcess {
protected:
    void SetUp() override {
        engine::RegisterEngineClasses();
        engine::RegisterDiClasses();
        debug_tools::RegisterDebugToolsClasses();
        engine::Preferences::DeleteAll();
        debug_tools::CheatService::SetDevelopmentBuildOverride(false);
        _oldRoot = engine::Resources::Root();
        root = fs::temp_directory_path() / ("pavlette_debugtools_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "CheatPanels");
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        EndRun();
        engine::Resources::SetRoot(_oldRoot);
        fs::remove_all(root);
        debug_tools::CheatService::SetDevelopmentBuildOverride(std::nullopt);
    }

    // Makes the folders on the way and replaces a file that exists. The stream is a temporary, so
    // the file is written and closed by the end of the statement and can be loaded at once.
    void WriteResource(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    // The ids go into the file as they are, so they must be the text of a JSON array. For example,
    // order 2 with ["General"] gives {"_order": 2, "_cheatToolList": ["General"]}.
    void WriteToolList(const std::string& name, int order, const std::string& idsJson) {
        WriteResource("CheatPanels/" + name + ".asset",
                      "{\"_order\": " + std::to_string(order) + ", \"_cheatToolList\": " + idsJson + "}");
    }
    // A panel template whose root carries `panelType` (a BaseCheatPanel).
    void WritePanel(const std::string& id, const std::string& panelType = "BaseCheatPanel") {
        WriteResource("CheatPanels/" + id + ".json", "{\"objects\": [{\"name\": \"" + id +
                                                         "\", \"components\": [{\"type\": \"" + panelType + "\"}]}]}");
    }
    void TrustThisDevice(bool trusted) {
        // The list is replaced, not extended, and holds one other id in both cases. Untrusted thus
        // means a list without this device, not an empty list.
        debug_tools::TrustedDevicesData::DevicesIds = {std::string(32, 'f')};
        if (trusted) debug_tools::TrustedDevicesData::DevicesIds.push_back(engine::Platform::DeviceUniqueIdentifier());
    }

    // Starts the app: a new world and container that make the debug canvas, and one frame so
    // that components start. `bind` adds services before the canvas is made.
    debug_tools::CheatService* StartRun(const std::function<void(engine::DiContainer&)>& bind = {}) {
        // Any earlier run is ended before the new world is made, so two runs never overlap and
        // only the preferences and files carry over.
        EndRun();
        world = std::make_unique<engine::World>();
        container = std::make_unique<engine::DiContainer>(*world);
        engine::SceneLoadResult r = engine::SceneFile::Build(*world, CHEAT_CANVAS, "CheatCanvas.json", true);
        EXPECT_TRUE(r.ok) << r.error;
        if (bind) bind(*container);
        // The loaded root serves as the template and the container makes its own copy of it.
        // NonLazy creates that copy when the installation completes, before the first frame.
        container->Bind<debug_tools::CheatService>().FromTemplateCopy(r.roots.at(0)).NonLazy();
        container->CompleteInstallation();
        Step();
        return container->Resolve<debug_tools::CheatService>();
    }
    void EndRun() {
        // The container was built on the world, so it goes first. Both resets do nothing when no
        // run is active, which lets StartRun and TearDown call this freely.
        container.reset();
        world.reset();
    }
    void Step(double seconds = 0.02) {
        // The world is stepped before the input begins its next frame, so whatever a test fed
        // beforehand is still current while the components update.
        world->Step(seconds);
        engine::Input::BeginFrame();
    }
    // Paths start at the service's own object, and an empty path returns that object. A path that
    // leads nowhere gives null, which the caller must check. A run must be active.
    engine::SceneObject* Find(const std::string& path) const {
        engine::SceneObject* r = container->Resolve<debug_tools::CheatService>()->GetSceneObject();
        if (path.empty()) return r;
        engine::Transform* t = r->GetTransform().Find(path);
        return t ? t->GetSceneObject() : nullptr;
    }
    // The fallback of -1 tells a state that was never stored from a stored 0 or 1.
    int StoredState() const { return engine::Preferences::GetInt(std::string(debug_tools::CheatService::CHEAT_SERVICE_PREFS_KEY), -1); }

    fs::path root;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::DiContainer> container;
    engine::LogCapture log;

private:
    fs::path _oldRoot;
};

}  // namespace debug_tools_test
