#pragma once
// What AudioDevice asks of an output. Channels are the backend's own numbers.
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool IsSilent() const = 0;
    // The channel of the new sound, or -1 when it could not start. A channel number may come back
    // once the sound on it has ended.
    virtual int Start(const AudioClip& clip, bool loop, float volume, bool paused) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;  // 0..1, master volume applied
    virtual void SetPaused(bool paused) = 0;
    // True when the output itself knows the sound is over. The silent backend never does: its
    // sounds end when the device's clock passes the clip's length.
    virtual bool HasEnded(int channel) const = 0;
};

}  // namespace engine
