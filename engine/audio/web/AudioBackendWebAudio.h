#pragma once
// The web build's sound output: one WebAudio context of the page, a buffer source and a gain per
// voice. Browsers start the context suspended until the player first touches the page; it is
// resumed on the first pointer or key event, and sounds started before play silently.
#include "engine/audio/internal/AudioBackend.h"

namespace engine {

class AudioBackendWebAudio final : public AudioBackend {
public:
    // The page offers an AudioContext.
    static bool Available();

    AudioBackendWebAudio();
    ~AudioBackendWebAudio() override;

    bool IsSilent() const override { return false; }
    int Start(const AudioClip& clip, bool loop, float volume, bool paused) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    void SetPaused(bool paused) override;
    bool HasEnded(int channel) const override;
};

}  // namespace engine
