// The game executable.
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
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
    engine::ApplicationConfig config;
    config.title = "Pavlette";
    return engine::Application::Run(parsed.options, config);
}
