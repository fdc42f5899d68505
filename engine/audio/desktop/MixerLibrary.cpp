/*
 * Fills the table of mixer functions from a shared library and keeps one table for the process.
 * The stored file name is read when Process() first runs, so SetFileForProcess has no effect on
 * the library after that.
 */
#include "engine/audio/internal/MixerLibrary.h"

#include <utility>

namespace engine::internal {
namespace {

std::string& ProcessFile() {
    static std::string file = MixerLibrary::LIBRARY_FILE;
    return file;
}

}  // namespace

MixerLibrary::MixerLibrary(const std::string& file) : _library(file) {
// #symbol passes the entry's second name as text, so the member playing is bound with
// "Mix_Playing".
#define PAVLETTE_MIXER_BIND(member, symbol) _library.Bind(member, #symbol);
    PAVLETTE_MIXER_FUNCTIONS(PAVLETTE_MIXER_BIND)
#undef PAVLETTE_MIXER_BIND
    _error = _library.Error();
}

MixerLibrary::~MixerLibrary() = default;

void MixerLibrary::SetFileForProcess(std::string file) {
    ProcessFile() = std::move(file);
}

const MixerLibrary& MixerLibrary::Process() {
    // Never unloaded: clips hold the mixer's chunks until the process ends.
    static const MixerLibrary* library = new MixerLibrary(ProcessFile());
    return *library;
}

}  // namespace engine::internal
