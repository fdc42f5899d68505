#pragma once
#include "engine/audio/internal/AudioBackend.h"

namespace engine {

// No output at all; AudioDevice's clock decides when sounds end.
class AudioBackendSilent final : public AudioBackend {
public:
    bool IsSilent() const override { return true; }
    int Start(const AudioClip& clip, bool loop, float volume, bool paused) override;
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPaused(bool) override {}
    bool HasEnded(int) const override { return false; }

private:
    int _nextChannel = 0;
};

}  // namespace engine
