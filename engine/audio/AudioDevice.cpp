#include "engine/audio/AudioDevice.h"

#ifdef __EMSCRIPTEN__
#include "engine/audio/web/AudioBackendWebAudio.h"
#else
#include <SDL.h>
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include "engine/audio/internal/AudioBackendMixer.h"
#include "engine/audio/internal/ClipConversion.h"
#include "engine/audio/internal/ClipDecoder.h"
#include "engine/audio/internal/MixerLibrary.h"
#endif
#include "engine/audio/internal/AudioBackendSilent.h"
#include "engine/core/LogText.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

#ifndef __EMSCRIPTEN__
constexpr int CHUNK_FRAMES = 1024;
// The dummy driver's thread sleeps one chunk at a time and closing waits for it: a short chunk
// keeps a silent session's exit from waiting tens of milliseconds. It mixes nothing, so the
// extra wake-ups cost next to nothing.
constexpr int SILENT_CHUNK_FRAMES = 128;
#endif

struct Voice {
    std::uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;  // keeps the samples alive while the voice plays
    int channel = -1;                 // -1 while its clip converts
    bool Waiting() const { return channel < 0; }
    bool loop = false;
    float volume = 1;
    double time = 0;  // seconds into the clip
};

struct DeviceState {
    std::unique_ptr<AudioBackend> backend;
    bool sdlAudio = false;  // we hold a reference on SDL's audio subsystem
    bool mixerOpen = false;
    std::vector<Voice> voices;
    std::uint64_t nextId = 1;
    bool paused = false;
    float masterVolume = 1;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

float Clamp01(float v) {
    if (!(v > 0)) return 0;  // also NaN
    return v > 1 ? 1 : v;
}

Voice* Find(VoiceHandle handle) {
    if (handle.IsNull()) return nullptr;
    for (auto& v : State().voices)
        if (v.id == handle.id) return &v;
    return nullptr;
}

#ifndef __EMSCRIPTEN__
bool OpenMixer(int chunkFrames = CHUNK_FRAMES) {
    return internal::MixerLibrary::Process().openAudioDevice(internal::CLIP_FREQUENCY, internal::CLIP_FORMAT,
                                                             internal::CLIP_CHANNELS, chunkFrames, nullptr, 0) == 0;
}

// SDL's dummy driver accepts the mixer without any hardware, which gives the silent backend a
// decoder for OGG clips.
bool OpenDummyMixer(std::string& error) {
    DeviceState& s = State();
    if (const auto& mixer = internal::MixerLibrary::Process(); !mixer.Loaded()) {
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

#endif

void ForgetEnded() {
    DeviceState& s = State();
    std::erase_if(s.voices, [&](const Voice& v) { return !v.Waiting() && s.backend->HasEnded(v.channel); });
}

void StopVoice(const Voice& v) {
    if (!v.Waiting()) State().backend->Stop(v.channel);
}

void ApplyVolume(const Voice& v) {
    if (!v.Waiting()) State().backend->SetVolume(v.channel, v.volume * State().masterVolume);
}

// The channel `v` starts on, or -1 (with a warning) when it cannot play.
int StartOnBackend(const Voice& v) {
    DeviceState& s = State();
    const int channel = s.backend->Start(*v.clip, v.loop, v.volume * s.masterVolume, s.paused);
    if (channel < 0) {
#ifdef __EMSCRIPTEN__
        Log::Warning("AudioDevice: cannot play '" + LogText::Quote(v.clip->Name()) + "'");
#else
        Log::Warning("AudioDevice: cannot play '" + LogText::Quote(v.clip->Name()) + "': " + SDL_GetError());
#endif
    }
    return channel;
}

// A channel comes back only after its sound ended, even if Update has not seen that yet.
void ForgetEndedOn(int channel) {
    std::erase_if(State().voices, [&](const Voice& v) { return v.channel == channel; });
}

// Voices whose clips have finished converting start from their beginning; one whose conversion
// failed is dropped (the conversion said why).
void StartWaiting() {
    DeviceState& s = State();
    std::vector<std::uint64_t> ready;
    for (const auto& v : s.voices)
        if (v.Waiting() && v.clip->SamplesReady()) ready.push_back(v.id);
    for (std::uint64_t id : ready) {
#ifdef __EMSCRIPTEN__
        const int channel = StartOnBackend(*Find(VoiceHandle{id}));
#else
        const Voice& v = *Find(VoiceHandle{id});
        const int channel = v.clip->Chunk() ? StartOnBackend(v) : -1;
#endif
        if (channel < 0) {
            std::erase_if(s.voices, [&](const Voice& v) { return v.id == id; });
            continue;
        }
        ForgetEndedOn(channel);  // waiting voices have no channel, so this one stays
        Find(VoiceHandle{id})->channel = channel;
    }
}

#ifdef __EMSCRIPTEN__
// The page's WebAudio when it has one; the silent backend otherwise.
void OpenWith(bool forceSilent) {
    DeviceState& s = State();
    if (s.backend) return;
    if (!forceSilent && AudioBackendWebAudio::Available()) {
        s.backend = std::make_unique<AudioBackendWebAudio>();
        Log::Info("AudioDevice: playing through the page's WebAudio");
    } else {
        s.backend = std::make_unique<AudioBackendSilent>();
        if (forceSilent)
            Log::Info("AudioDevice: silent");
        else
            Log::Warning("AudioDevice: the page has no WebAudio; sound is silent");
    }
    s.backend->SetPaused(s.paused);
}
#else
// The sound library prints every step of a failed device search to stderr; the one warning below
// says what the player needs to know.
extern "C" void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

void OpenWith(bool forceSilent) {
    DeviceState& s = State();
    if (s.backend) return;
    snd_lib_error_set_handler(IgnoreSoundLibraryError);
    std::string problem;
    if (!forceSilent) {
        s.sdlAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!s.sdlAudio) {
            problem = SDL_GetError();
        } else {
            const char* driver = SDL_GetCurrentAudioDriver();
            if (driver && std::string_view(driver) == "dummy") {
                forceSilent = true;  // asked for on purpose: no warning
            } else if (const auto& mixer = internal::MixerLibrary::Process(); !mixer.Loaded()) {
                problem = mixer.Error();
            } else if (OpenMixer()) {
                s.mixerOpen = true;
                s.backend = std::make_unique<AudioBackendMixer>(AudioDevice::MAX_VOICES);
                Log::Info(std::string("AudioDevice: playing through ") + (driver ? driver : "?"));
            } else {
                problem = SDL_GetError();
            }
        }
    }
    if (!s.backend) {
        // A silent device needs neither SDL's audio nor the mixer: clips convert only for a
        // device that plays them, and an OGG clip opens a decoder as it loads.
        if (s.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudio = false;
        s.backend = std::make_unique<AudioBackendSilent>();
        if (forceSilent) {
            Log::Info("AudioDevice: silent");
        } else {
            Log::Warning("AudioDevice: no audio device (" + problem + "); sound is silent");
        }
    }
    s.backend->SetPaused(s.paused);
}

#endif

}  // namespace

#ifndef __EMSCRIPTEN__
bool internal::OpenClipDecoder(std::string& error) {
    AudioDevice::Open();
    DeviceState& s = State();
    if (!s.mixerOpen) s.mixerOpen = OpenDummyMixer(error);
    return s.mixerOpen;
}
#endif

void AudioDevice::Open() {
    OpenWith(false);
}

void AudioDevice::OpenSilent() {
    OpenWith(true);
}

void AudioDevice::Close() {
    DeviceState& s = State();
    if (!s.backend) return;
    for (const auto& v : s.voices) StopVoice(v);
    s.voices.clear();
    s.backend.reset();
#ifndef __EMSCRIPTEN__
    internal::ClipConversion::WaitForWorkers();
    if (s.mixerOpen) internal::MixerLibrary::Process().closeAudio();
    s.mixerOpen = false;
    if (s.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdlAudio = false;
#endif
}

bool AudioDevice::IsOpen() {
    return State().backend != nullptr;
}

bool AudioDevice::IsSilent() {
    return State().backend && State().backend->IsSilent();
}

void AudioDevice::Update(double realDeltaSeconds) {
    DeviceState& s = State();
    if (!s.backend) return;
    if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0) realDeltaSeconds = 0;
    const bool silent = s.backend->IsSilent();
    std::erase_if(s.voices, [&](Voice& v) {
        if (v.Waiting()) return false;
        if (!s.paused) {
            v.time += realDeltaSeconds;
            double length = v.clip->Length();
            if (v.loop) {
                if (length > 0) v.time = std::fmod(v.time, length);
            } else if (v.time >= length) {
                v.time = length;
                // A device plays out its buffers a little after our clock, so only it says when.
                if (silent) return true;
            }
        }
        return s.backend->HasEnded(v.channel);
    });
    StartWaiting();
}

VoiceHandle AudioDevice::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    return Play(clip, false, volume);
}

VoiceHandle AudioDevice::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!clip) {
        Log::Warning("AudioDevice: asked to play a missing clip");
        return {};
    }
    Open();
    DeviceState& s = State();
    ForgetEnded();
    if (static_cast<int>(s.voices.size()) >= MAX_VOICES) {
        Log::Warning("AudioDevice: all " + std::to_string(MAX_VOICES) + " voices are busy; '" + LogText::Quote(clip->Name()) +
                     "' is not played");
        return {};
    }
    Voice voice{s.nextId++, clip, -1, loop, Clamp01(volume), 0};
    // A silent device needs no samples.
    if (s.backend->IsSilent() || clip->SamplesReady()) {
        voice.channel = StartOnBackend(voice);
        if (voice.channel < 0) return {};
        ForgetEndedOn(voice.channel);
    }
    s.voices.push_back(voice);
    return VoiceHandle{voice.id};
}

void AudioDevice::Stop(VoiceHandle handle) {
    DeviceState& s = State();
    Voice* v = Find(handle);
    if (!v) return;
    StopVoice(*v);
    std::erase_if(s.voices, [&](const Voice& other) { return other.id == handle.id; });
}

void AudioDevice::StopAll() {
    DeviceState& s = State();
    for (const auto& v : s.voices) StopVoice(v);
    s.voices.clear();
}

void AudioDevice::SetVolume(VoiceHandle handle, float volume) {
    Voice* v = Find(handle);
    if (!v) return;
    v->volume = Clamp01(volume);
    ApplyVolume(*v);
}

float AudioDevice::Volume(VoiceHandle handle) {
    const Voice* v = Find(handle);
    return v ? v->volume : 0;
}

bool AudioDevice::IsPlaying(VoiceHandle handle) {
    return Find(handle) != nullptr;
}

double AudioDevice::Time(VoiceHandle handle) {
    const Voice* v = Find(handle);
    return v ? v->time : 0;
}

int AudioDevice::PlayingCount() {
    return static_cast<int>(State().voices.size());
}

void AudioDevice::SetPaused(bool paused) {
    DeviceState& s = State();
    s.paused = paused;
    if (s.backend) s.backend->SetPaused(paused);
}

bool AudioDevice::IsPaused() {
    return State().paused;
}

void AudioDevice::SetMasterVolume(float volume) {
    DeviceState& s = State();
    s.masterVolume = Clamp01(volume);
    if (!s.backend) return;
    for (const auto& v : s.voices) ApplyVolume(v);
}

float AudioDevice::MasterVolume() {
    return State().masterVolume;
}

}  // namespace engine
