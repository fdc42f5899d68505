/*
 * Opens the mixer with dlopen and looks up each function of the table by name with dlsym. Problems
 * are kept as text in _error, and an empty _error is what Loaded() takes as success. Process()
 * builds its one instance from the stored file name, so that name must be set earlier.
 */
#include "engine/audio/internal/MixerLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace engine::internal {
namespace {

std::string& ProcessFile() {
    static std::string file = MixerLibrary::LIBRARY_FILE;
    return file;
}

}  // namespace

MixerLibrary::MixerLibrary(const std::string& file) {
    // Local: nothing else in the process resolves symbols through it.
    _handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        const char* reason = dlerror();
        _error = "cannot load " + file + ": " + (reason ? reason : "unknown reason");
        return;
    }
    // Collects every absent symbol instead of stopping at the first, so one message can read
    // "lacks Mix_Pause, Mix_Resume".
    std::string missing;
#define PAVLETTE_MIXER_LOAD(member, symbol)                                \
    member = reinterpret_cast<decltype(member)>(dlsym(_handle, #symbol));  \
    if (!member) missing += std::string(missing.empty() ? "" : ", ") + #symbol;
    PAVLETTE_MIXER_FUNCTIONS(PAVLETTE_MIXER_LOAD)
#undef PAVLETTE_MIXER_LOAD
    if (!missing.empty()) _error = file + " lacks " + missing;
}

MixerLibrary::~MixerLibrary() {
    if (_handle) dlclose(_handle);
}

void MixerLibrary::SetFileForProcess(std::string file) {
    ProcessFile() = std::move(file);
}

const MixerLibrary& MixerLibrary::Process() {
    // Never unloaded: clips hold the mixer's chunks until the process ends.
    static const MixerLibrary* library = new MixerLibrary(ProcessFile());
    return *library;
}

}  // namespace engine::internal
