// Scripted input files (taps, drags, holds, keys, touches).
#include "FuzzInput.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    (void)engine::ScriptedInput::LoadText(fuzz::Text(data, size), "fuzz.json");
    return 0;
}
