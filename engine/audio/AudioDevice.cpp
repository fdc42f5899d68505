/*
 * Keeps the list of playing voices over one audio backend, either a playing one or the silent one.
 * Play opens a backend if there is none and adds a voice, which starts at once or waits without a
 * channel until its clip is converted. Update, called with the real time passed, moves the voices'
 * clocks, drops those that ended and starts the waiting ones. Handles carry only an id that is
 * looked up at each call, so a handle to a finished voice finds nothing and is harmless. The state
 * has no lock.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/internal/AudioBackendSilent.h"
#include "engine/audio/internal/AudioPlatform.h"
#include "engine/core/LogText.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct Voice {
    std::uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;  // keeps the samples alive while the voice plays
    int channel = -1;                 // -1 while its clip converts
    bool Waiting() const { return channel < 0; }
    bool loop = false;
    float volume = 1;
    double time = 0;  // seconds into the clip
};

// Pause, master volume and the id counter outlive Close: a reopened device takes up the same
// settings, and a handle from before never matches a new voice.
struct DeviceState {
    std::unique_ptr<AudioBackend> backend;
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

void ForgetEnded() {
    DeviceState& s = State();
    // A waiting voice has no channel to ask about, so it is kept.
    std::erase_if(s.voices, [&](const Voice& v) { return !v.Waiting() && s.backend->HasEnded(v.channel); });
}

void StopVoice(const Voice& v) {
    if (!v.Waiting()) State().backend->Stop(v.channel);
}

void ApplyVolume(const Voice& v) {
    // The voice keeps its own volume unscaled and only the backend gets the product: 0.5 under a
    // master of 0.4 plays at 0.2. A waiting voice gets its product when it starts.
    if (!v.Waiting()) State().backend->SetVolume(v.channel, v.volume * State().masterVolume);
}

// The channel `v` starts on, or -1 (with a warning) when it cannot play.
int StartOnBackend(const Voice& v) {
    DeviceState& s = State();
    const int channel = s.backend->Start(*v.clip, v.loop, v.volume * s.masterVolume, s.paused);
    if (channel < 0) {
        Log::Warning("AudioDevice: cannot play '" + LogText::Quote(v.clip->Name()) + "'" +
                     internal::AudioPlatform::StartFailureDetail());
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
    // Ids are collected first because the loop below erases from the list, which would upset an
    // iteration over it and any reference into it.
    std::vector<std::uint64_t> ready;
    for (const auto& v : s.voices)
        if (v.Waiting() && v.clip->SamplesReady()) ready.push_back(v.id);
    for (std::uint64_t id : ready) {
        const Voice& v = *Find(VoiceHandle{id});
        const int channel = v.clip->Playable() ? StartOnBackend(v) : -1;
        if (channel < 0) {
            std::erase_if(s.voices, [&](const Voice& v) { return v.id == id; });
            continue;
        }
        ForgetEndedOn(channel);  // waiting voices have no channel, so this one stays
        // Looked up again because the erase above may have moved the voices, leaving the earlier
        // reference pointing at another one.
        Find(VoiceHandle{id})->channel = channel;
    }
}

// The platform's playing backend unless silence is asked for; the silent backend otherwise.
void OpenWith(bool forceSilent) {
    DeviceState& s = State();
    // The first open decides: while a backend exists, asking for the other kind changes nothing.
    if (s.backend) return;
    std::string warning;
    if (!forceSilent) s.backend = internal::AudioPlatform::OpenPlaying(warning);
    if (!s.backend) {
        s.backend = std::make_unique<AudioBackendSilent>();
        // The warning stays empty when silence was asked for, so that case is logged as plain
        // information.
        if (warning.empty())
            Log::Info("AudioDevice: silent");
        else
            Log::Warning(warning);
    }
    // A pause set while no device was open takes effect here.
    s.backend->SetPaused(s.paused);
}

}  // namespace

void AudioDevice::Open() {
    OpenWith(false);
}

void AudioDevice::OpenSilent() {
    OpenWith(true);
}

void AudioDevice::Close() {
    DeviceState& s = State();
    if (!s.backend) return;
    // Voices stop while their backend still exists, and the platform closes only after the backend
    // is gone.
    for (const auto& v : s.voices) StopVoice(v);
    s.voices.clear();
    s.backend.reset();
    internal::AudioPlatform::Close();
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
    // A NaN added to a voice's time would stay there for good, and a negative step would run it
    // backwards.
    if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0) realDeltaSeconds = 0;
    const bool silent = s.backend->IsSilent();
    std::erase_if(s.voices, [&](Voice& v) {
        // The clock of a waiting voice stands still, so it starts at 0 however long the conversion
        // took.
        if (v.Waiting()) return false;
        if (!s.paused) {
            v.time += realDeltaSeconds;
            double length = v.clip->Length();
            if (v.loop) {
                // The overshoot carries into the next round: in a 2 second loop, 1.9 plus 0.3
                // becomes 0.2. A clip of length 0 is left out because fmod by zero gives NaN.
                if (length > 0) v.time = std::fmod(v.time, length);
            } else if (v.time >= length) {
                v.time = length;
                // A device plays out its buffers a little after our clock, so only it says when.
                if (silent) return true;
            }
        }
        return s.backend->HasEnded(v.channel);
    });
    // Comes after the clocks have moved, so a voice started here isn't advanced by time that
    // passed before it began.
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
    // Frees voices that ended since the last Update, so they don't count against the limit below.
    // Waiting voices do count.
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
        // The backend may hand out a channel whose old voice is still listed. That entry must go
        // before the new voice is added, as the erase goes by channel and would take the new one
        // too.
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
    // A waiting voice is simply removed, so it never starts when its clip becomes ready.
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
    // Also true for a voice that is paused or still waiting for its clip; an ended one counts
    // until Update or the next Play drops it.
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
    // Without a backend the value is just kept, and voices started later are scaled by it.
    if (!s.backend) return;
    for (const auto& v : s.voices) ApplyVolume(v);
}

float AudioDevice::MasterVolume() {
    return State().masterVolume;
}

}  // namespace engine
