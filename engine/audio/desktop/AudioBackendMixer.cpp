/*
 * Plays clips on SDL_mixer channels. Start picks a free channel and returns its number, which
 * Stop, SetVolume and HasEnded then take. No list of busy channels is kept here, as the mixer is
 * asked each time, so once a sound has ended its number can be given to another one.
 */
#include "engine/audio/internal/AudioBackendMixer.h"

#include <cmath>

#include "engine/audio/internal/MixerLibrary.h"

namespace engine {
namespace {

const internal::MixerLibrary& Mixer() {
    return internal::MixerLibrary::Process();
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

AudioBackendMixer::AudioBackendMixer(int channels) {
    Mixer().allocateChannels(channels);
}

AudioBackendMixer::~AudioBackendMixer() {
    Mixer().haltChannel(-1);
}

int AudioBackendMixer::Start(const AudioClip& clip, bool loop, float volume, bool paused) {
    if (!clip.Chunk()) return -1;
    int channel = -1;
    // Asking for -1 channels changes nothing and returns how many there are.
    for (int c = 0, count = Mixer().allocateChannels(-1); c < count && channel < 0; ++c)
        if (!Mixer().playing(c)) channel = c;
    if (channel < 0) return -1;
    // The mixer runs on its own thread: a sound started during the global pause plays silence
    // until it is paused, and gets its volume afterwards.
    Mixer().volume(channel, paused ? 0 : MixVolume(volume));
    if (Mixer().playChannelTimed(channel, clip.Chunk(), loop ? -1 : 0, -1) < 0) return -1;
    if (paused) {
        Mixer().pause(channel);
        Mixer().volume(channel, MixVolume(volume));
    }
    return channel;
}

void AudioBackendMixer::Stop(int channel) {
    Mixer().haltChannel(channel);
}

void AudioBackendMixer::SetVolume(int channel, float volume) {
    Mixer().volume(channel, MixVolume(volume));
}

void AudioBackendMixer::SetPaused(bool paused) {
    if (paused) {
        // This reaches the channels in use now, so Start has to pause a sound begun later by
        // itself.
        Mixer().pause(-1);
    } else {
        Mixer().resume(-1);
    }
}

bool AudioBackendMixer::HasEnded(int channel) const {
    // A paused channel still counts as playing, so a frozen voice has not ended.
    return Mixer().playing(channel) == 0;
}

}  // namespace engine
