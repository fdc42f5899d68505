// Scene and template files with every class the game registers: load, save, and load what was
// saved (which must load without a data error when the first load had none).
#include <cstdlib>

#include "FuzzInput.h"
#include "composition/RegisterCompositionClasses.h"
#include "engine/EngineClasses.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "game/GameClasses.h"
#include "shell/ShellClasses.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    engine::AudioDevice::OpenSilent();
    engine::RegisterEngineClasses();
    shell::RegisterShellClasses();
    shell::RegisterCompositionClasses();
    game::RegisterGameClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string saved;
    bool clean = false;
    {
        engine::LogCapture log;
        engine::World world;
        engine::SceneLoadResult first = engine::SceneFile::Build(world, fuzz::Text(data, size), "fuzz.json", false);
        if (!first.ok) return 0;
        clean = log.Count(engine::LogLevel::Error) == 0;
        saved = engine::SceneFile::Save(world, first.roots).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    engine::LogCapture log;
    engine::World world;
    engine::SceneLoadResult second = engine::SceneFile::Build(world, saved, "saved.json", false);
    if (!second.ok || (clean && log.Count(engine::LogLevel::Error) > 0)) std::abort();
    return 0;
}
