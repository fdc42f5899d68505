// The game executable.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "composition/RegisterCompositionClasses.h"
#include "engine/EngineClasses.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/app/FrameDrawer.h"
#include "engine/core/LogText.h"
#include "engine/core/ProcessContext.h"
#include "engine/di/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "game/GameClasses.h"
#include "sdk/world/AdWorld.h"
#include "shell/ShellClasses.h"
#include "shell/config/ProductIdentity.h"
#include "shell/config/ServerUriProvider.h"

int main(int argc, char** argv) {
    // Every layer's process-wide state, fresh for the game's life and torn down after it.
    engine::ProcessContext process;
    shell::ProductIdentity::Apply();
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::AppOptionsResult parsed = engine::ParseAppOptions(args);
    if (!parsed.error.empty()) {
        engine::Log::Error(parsed.error);
        engine::Log::Info(engine::AppOptionsHelp("pavlette"));
        return 2;
    }
    if (parsed.options.help) {
        engine::Log::Info(engine::AppOptionsHelp("pavlette"));
        return 0;
    }
    // The simulated ad world behind the SDK stand-ins; a world that cannot be read stops the start.
    if (!sdk::world::AdWorld::Instance().Use(parsed.options.adWorld.empty() ? "default" : parsed.options.adWorld))
        return 2;
    // A development run can point the ad configuration at its own server.
    if (const char* server = std::getenv("PAVLETTE_AD_CONFIG_SERVER"); server && *server) {
        std::optional<std::string> uri = shell::ServerUriProvider::ParseBaseAddress(server);
        // Refused rather than ignored: a mistyped address must not send a development run to the
        // studio's server.
        if (!uri) {
            engine::Log::Error("PAVLETTE_AD_CONFIG_SERVER is not an http:// or https:// base address: '" +
                               engine::LogText::Quote(server) + "'");
            return 2;
        }
        shell::ServerUriProvider::SetAdConfigUriOverride(std::move(uri));
    }
    engine::FrameDrawer drawer;
    engine::ApplicationConfig config;
    config.title = engine::Platform::ProductName();
    config.startScene = "Loading";
    config.setup = [](engine::World& world) {
        engine::RegisterEngineClasses();
        shell::RegisterShellClasses();
        shell::RegisterCompositionClasses();
        game::RegisterGameClasses();
        engine::SceneContext::InstallSceneHook(world);
    };
    // In a window the person answers the consent form; the world's simulated answer would store
    // a choice nobody made.
    config.displayChosen = [](bool shownToAPerson) { sdk::world::AdWorld::Instance().SetPersonAtScreen(shownToAPerson); };
    config.draw = [&](engine::World& world, engine::RenderDevice& device) { drawer.Draw(world, device); };
    return engine::Application::Run(parsed.options, config);
}
