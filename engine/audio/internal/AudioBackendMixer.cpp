#include "engine/audio/internal/AudioBackendMixer.h"

#include <SDL_mixer.h>

#include <cmath>

namespace engine {
namespace {

int MixVolume(float volume) {
    // Rounds to the nearest step: 0.5 becomes 64 of the mixer's 128.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

AudioBackendMixer::AudioBackendMixer(int channels) {
    Mix_AllocateChannels(channels);
}

AudioBackendMixer::~AudioBackendMixer() {
    Mix_HaltChannel(-1);
}

int AudioBackendMixer::Start(const AudioClip& clip, bool loop, float volume, bool paused) {
    if (!clip.Chunk()) return -1;
    int channel = -1;
    for (int c = 0, count = Mix_AllocateChannels(-1); c < count && channel < 0; ++c)
        if (!Mix_Playing(c)) channel = c;
    if (channel < 0) return -1;
    // The mixer runs on its own thread: a sound started during the global pause plays silence
    // until it is paused, and gets its volume afterwards.
    Mix_Volume(channel, paused ? 0 : MixVolume(volume));
    if (Mix_PlayChannel(channel, clip.Chunk(), loop ? -1 : 0) < 0) return -1;
    if (paused) {
        Mix_Pause(channel);
        Mix_Volume(channel, MixVolume(volume));
    }
    return channel;
}

void AudioBackendMixer::Stop(int channel) {
    Mix_HaltChannel(channel);
}

void AudioBackendMixer::SetVolume(int channel, float volume) {
    Mix_Volume(channel, MixVolume(volume));
}

void AudioBackendMixer::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

bool AudioBackendMixer::HasEnded(int channel) const {
    return Mix_Playing(channel) == 0;
}

}  // namespace engine
