// Scripted input files (taps, drags, holds, keys, touches) and the device a session names.
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::optional<engine::ScriptedInput> script = engine::ScriptedInput::LoadText(fuzz::Text(data, size), "fuzz.json");
    if (!script) return 0;
    // A session plays on its own device only; a bare array of events names none and plays nowhere.
    const engine::DeviceProfile& active = engine::Platform::ActiveDeviceProfile();
    const bool plays = script->MismatchWith(active).empty();
    const bool itsOwn = script->Device() == active.name;
    if (plays && !itsOwn) std::abort();
    return 0;
}
