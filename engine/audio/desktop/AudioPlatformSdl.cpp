#include <SDL.h>
#include <alsa/asoundlib.h>

#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/internal/AudioBackendMixer.h"
#include "engine/audio/internal/AudioPlatform.h"
#include "engine/audio/internal/ClipConversion.h"
#include "engine/audio/internal/ClipDecoder.h"
#include "engine/audio/internal/MixerLibrary.h"
#include "engine/log/Log.h"

namespace engine::internal {
namespace {

constexpr int CHUNK_FRAMES = 1024;
// The dummy driver's thread sleeps one chunk at a time and closing waits for it: a short chunk
// keeps a silent session's exit from waiting tens of milliseconds. It mixes nothing, so the
// extra wake-ups cost next to nothing.
constexpr int SILENT_CHUNK_FRAMES = 128;

struct SdlAudio {
    bool sdlAudio = false;  // we hold a reference on SDL's audio subsystem
    bool mixerOpen = false;
};

SdlAudio& State() {
    static SdlAudio state;
    return state;
}

bool OpenMixer(int chunkFrames = CHUNK_FRAMES) {
    return MixerLibrary::Process().openAudioDevice(CLIP_FREQUENCY, CLIP_FORMAT, CLIP_CHANNELS, chunkFrames, nullptr,
                                                   0) == 0;
}

// SDL's dummy driver accepts the mixer without any hardware, which gives the silent backend a
// decoder for OGG clips.
bool OpenDummyMixer(std::string& error) {
    SdlAudio& s = State();
    if (const auto& mixer = MixerLibrary::Process(); !mixer.Loaded()) {
        error = mixer.Error();
        return false;
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool ok;
    if (s.sdlAudio) {
        ok = SDL_AudioInit("dummy") == 0;
    } else {
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        s.sdlAudio = ok;
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (ok) ok = OpenMixer(SILENT_CHUNK_FRAMES);
    if (!ok) error = SDL_GetError();
    return ok;
}

}  // namespace

// The sound library prints every step of a failed device search to stderr; the one warning
// AudioDevice gives says what the player needs to know.
extern "C" void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

std::unique_ptr<AudioBackend> AudioPlatform::OpenPlaying(std::string& warning) {
    SdlAudio& s = State();
    snd_lib_error_set_handler(IgnoreSoundLibraryError);
    std::string problem;
    bool onPurpose = false;
    std::unique_ptr<AudioBackend> backend;
    s.sdlAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!s.sdlAudio) {
        problem = SDL_GetError();
    } else {
        const char* driver = SDL_GetCurrentAudioDriver();
        if (driver && std::string_view(driver) == "dummy") {
            onPurpose = true;  // no warning
        } else if (const auto& mixer = MixerLibrary::Process(); !mixer.Loaded()) {
            problem = mixer.Error();
        } else if (OpenMixer()) {
            s.mixerOpen = true;
            backend = std::make_unique<AudioBackendMixer>(AudioDevice::MAX_VOICES);
            Log::Info(std::string("AudioDevice: playing through ") + (driver ? driver : "?"));
        } else {
            problem = SDL_GetError();
        }
    }
    if (!backend) {
        // A silent device needs neither SDL's audio nor the mixer: clips convert only for a
        // device that plays them, and an OGG clip opens a decoder as it loads.
        if (s.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudio = false;
        if (!onPurpose) warning = "AudioDevice: no audio device (" + problem + "); sound is silent";
    }
    return backend;
}

void AudioPlatform::Close() {
    SdlAudio& s = State();
    ClipConversion::WaitForWorkers();
    if (s.mixerOpen) MixerLibrary::Process().closeAudio();
    s.mixerOpen = false;
    if (s.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdlAudio = false;
}

std::string AudioPlatform::StartFailureDetail() { return std::string(": ") + SDL_GetError(); }

bool OpenClipDecoder(std::string& error) {
    AudioDevice::Open();
    SdlAudio& s = State();
    if (!s.mixerOpen) s.mixerOpen = OpenDummyMixer(error);
    return s.mixerOpen;
}

}  // namespace engine::internal
