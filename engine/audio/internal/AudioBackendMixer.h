#pragma once
#include "engine/audio/internal/AudioBackend.h"

namespace engine {

// SDL2_mixer channels on an opened mixer (MixerLibrary); one channel per voice.
class AudioBackendMixer final : public AudioBackend {
public:
    explicit AudioBackendMixer(int channels);
    ~AudioBackendMixer() override;

    bool IsSilent() const override { return false; }
    int Start(const AudioClip& clip, bool loop, float volume, bool paused) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    void SetPaused(bool paused) override;
    bool HasEnded(int channel) const override;
};

}  // namespace engine
