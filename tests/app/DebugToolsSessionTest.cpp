// The debug tools' session of assets/Sessions, played through the executable's frame loop on the
// shipped scenes: the gesture code switches the tools off (a development build starts with them
// on) and on again, after the start consent form is answered, then the tool bar opens each panel in turn, closing the ads panel before the consent panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "composition/RegisterCompositionClasses.h"
#include "debug_tools/CheatService.h"
#include "debug_tools/panels/AdsCheatPanel.h"
#include "debug_tools/panels/ConsentCheatPanel.h"
#include "debug_tools/panels/GeneralCheatPanel.h"
#include "engine/EngineClasses.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/di/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/InputField.h"
#include "game/GameClasses.h"
#include "shell/ShellClasses.h"
#include "shell/config/ServerUriProvider.h"
#include "support/FreshProcess.h"

namespace {

namespace fs = std::filesystem;
using debug_tools::CheatService;

// One timed look at the tools. The frame callback tests only the next entry in the list, so
// entries must stand in ascending time.
struct Checkpoint {
    double time;  // seconds of the session
    std::string what;
    std::function<void(CheatService&)> expect;
};

// A service without a tool bar object counts as closed, so callers need no null check of their
// own.
bool ToolBarOpen(CheatService& s) {
    return s.ToolBar() && s.ToolBar()->ActiveInHierarchy();
}

class DebugToolsSession : public test::FreshProcess {};

// The input script does the tapping while the frame callback runs each checkpoint once its time
// has come. Checkpoints only look at state and never change it, so their times must fall between
// the script's actions.
TEST_F(DebugToolsSession, TheGestureCodeSwitchesTheToolsAndTheToolBarOpensEachPanel) {
    const fs::path dir = fs::temp_directory_path() / ("pavlette_debug_session_" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run could otherwise hand its saved
    // data to this one.
    fs::remove_all(dir);
    // Offline: the ads layer waits for a network. Its request is already sent by then, so it goes
    // to a refused loopback port, never to the studio's server.
    engine::Platform::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    shell::ServerUriProvider::SetAdConfigUriOverride("http://127.0.0.1:9/");
    const std::vector<Checkpoint> checkpoints = {
        {9.5, "a development build starts with the tools on",
         [](CheatService& s) {
             EXPECT_TRUE(s.IsEnabled());
             EXPECT_FALSE(ToolBarOpen(s));
         }},
        {17.0, "the gesture code switched them off", [](CheatService& s) { EXPECT_FALSE(s.IsEnabled()); }},
        {27.0, "and on again", [](CheatService& s) { EXPECT_TRUE(s.CanvasObject()->ActiveInHierarchy()); }},
        {31.0, "DEBUG opened the tool bar", [](CheatService& s) { EXPECT_TRUE(ToolBarOpen(s)); }},
        {34.5, "the general panel is open with the facts",
         [](CheatService& s) {
             // The cast gives null both when no panel is open and when another kind is, so the
             // assertion below covers both. A failed ASSERT leaves only this lambda; the session
             // plays on and later checkpoints still run.
             auto* panel = dynamic_cast<debug_tools::GeneralCheatPanel*>(s.OpenedCheatPanel());
             ASSERT_NE(panel, nullptr);
             EXPECT_FALSE(ToolBarOpen(s));
             auto* field = panel->GetSceneObject()->GetComponentInChildren<engine::InputField>();
             ASSERT_NE(field, nullptr);
             // Searching backwards from position 0 can match only at the very start, so this is a
             // prefix test.
             EXPECT_EQ(field->GetText().rfind(">>>APPLICATION INFO:\n", 0), 0u);
         }},
        {39.0, "the ads panel replaced it",
         [](CheatService& s) {
             auto* panel = dynamic_cast<debug_tools::AdsCheatPanel*>(s.OpenedCheatPanel());
             ASSERT_NE(panel, nullptr);
             // Offline, only the house ads are in use.
             EXPECT_EQ(panel->Buttons().at(ads::AdsType::Banner).size(), 1u);
             // Opening another panel must remove the earlier one from the world, not merely cover
             // it.
             EXPECT_EQ(s.GetSceneObject()->GetWorld().FindObjectsOfType<debug_tools::GeneralCheatPanel>(true).size(), 0u);
         }},
        {42.5, "its close button closed it",
         [](CheatService& s) {
             // Closing deactivates the panel, but the service still returns it. A non-null opened
             // panel therefore doesn't mean a visible one; the active flag tells them apart.
             ASSERT_NE(s.OpenedCheatPanel(), nullptr);
             EXPECT_FALSE(s.OpenedCheatPanel()->GetSceneObject()->ActiveSelf());
             EXPECT_TRUE(s.IsEnabled());
         }},
        {45.0, "the consent panel shows the back end",
         [](CheatService& s) {
             // The closed ads panel was still held by the service at the last checkpoint, so the
             // type check shows that the consent panel has taken its place.
             auto* panel = dynamic_cast<debug_tools::ConsentCheatPanel*>(s.OpenedCheatPanel());
             ASSERT_NE(panel, nullptr);
             EXPECT_TRUE(panel->GetSceneObject()->GetTransform().Find("ActiveView")->GetSceneObject()->ActiveSelf());
         }},
    };

    engine::AppOptions options;
    options.headless = true;
    options.device = "phone";
    options.dataDir = (dir / "data").string();
    options.inputScript = (engine::Resources::AssetsDir() / "Sessions" / "debug-tools.json").string();
    options.seconds = 46;
    // At 30 frames per second, 46 seconds make about 1380 frames, and the last checkpoint at 45.0
    // falls on frame 1350.
    options.fixedStep = 1.0 / 30.0;

    std::size_t next = 0;
    long frames = 0;
    engine::ApplicationConfig config;
    config.startScene = "Loading";
    config.setup = [](engine::World& world) {
        engine::RegisterEngineClasses();
        shell::RegisterShellClasses();
        shell::RegisterCompositionClasses();
        game::RegisterGameClasses();
        engine::SceneContext::InstallSceneHook(world);
    };
    config.afterFrame = [&](engine::World& world) {
        // The counter goes up first, so the first frame ends at 1/30 s and 9.5 s is frame 285.
        // Multiplying the count, not adding up steps, keeps rounding errors from growing.
        const double now = static_cast<double>(++frames) * options.fixedStep;
        // The small tolerance keeps a product rounded just below a checkpoint's time from delaying
        // it by a frame. The loop lets several checkpoints fall due in the same frame.
        while (next < checkpoints.size() && now + 1e-9 >= checkpoints[next].time) {
            SCOPED_TRACE("at " + std::to_string(checkpoints[next].time) + " s: " + checkpoints[next].what);
            auto* service = world.FindObjectOfType<CheatService>(true);
            if (service)
                checkpoints[next].expect(*service);
            else
                ADD_FAILURE() << "no debug tool bar in the scene";
            // Advances even when the service was not found; otherwise the loop would test the same
            // checkpoint forever.
            ++next;
        }
    };
    // Created before the run so that errors logged during start are captured too.
    engine::LogCapture log;
    ASSERT_EQ(engine::Application::Run(options, config), 0);
    // Checkpoints that were never reached record no failure themselves, so a session that ends
    // early would pass without this count.
    EXPECT_EQ(next, checkpoints.size()) << "the session ended before every checkpoint";
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{});
    shell::ServerUriProvider::SetAdConfigUriOverride(std::nullopt);
    std::error_code ec;
    // The error code overload keeps a failed cleanup from throwing and failing the test.
    fs::remove_all(dir, ec);
}

}  // namespace
