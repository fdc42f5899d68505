#pragma once
// SDL2_mixer, opened when a device that plays samples opens or an OGG clip is decoded instead of
// being linked: a silent session (headless runs, machines without sound) never loads it and the
// twenty libraries it brings (MIDI synthesis, JACK, PulseAudio, GLib: about a seventh of a
// headless start). Its header is used at build time for its types and constants only; every
// function the engine calls comes from this table. Main thread.
#include <SDL_mixer.h>

#include <string>

#include "engine/platform/SharedLibrary.h"

namespace engine::internal {

// Each entry: our member name, the mixer's symbol.
#define PAVLETTE_MIXER_FUNCTIONS(X)              \
    X(openAudioDevice, Mix_OpenAudioDevice)      \
    X(closeAudio, Mix_CloseAudio)                \
    X(loadWavRw, Mix_LoadWAV_RW)                 \
    X(freeChunk, Mix_FreeChunk)                  \
    X(allocateChannels, Mix_AllocateChannels)    \
    X(haltChannel, Mix_HaltChannel)              \
    X(playing, Mix_Playing)                      \
    X(volume, Mix_Volume)                        \
    X(playChannelTimed, Mix_PlayChannelTimed)    \
    X(pause, Mix_Pause)                          \
    X(resume, Mix_Resume)

class MixerLibrary {
public:
    static constexpr const char* LIBRARY_FILE = "libSDL2_mixer-2.0.so.0";

    // The process's mixer, loaded on the first call; when it cannot be, Error() says why and every
    // later call gives the same answer.
    static const MixerLibrary& Process();
    // Which file Process() opens; only before its first call (tests use a missing one).
    static void SetFileForProcess(std::string file);

    // Opens `file`; Loaded() tells whether it and all of its functions are there.
    explicit MixerLibrary(const std::string& file);
    ~MixerLibrary();
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

    bool Loaded() const { return _error.empty(); }
    // Why it is not loaded: names the file and the loader's reason.
    const std::string& Error() const { return _error; }

#define PAVLETTE_MIXER_MEMBER(member, symbol) decltype(&::symbol) member = nullptr;
    PAVLETTE_MIXER_FUNCTIONS(PAVLETTE_MIXER_MEMBER)
#undef PAVLETTE_MIXER_MEMBER

private:
    SharedLibrary _library;
    std::string _error;
};

}  // namespace engine::internal
