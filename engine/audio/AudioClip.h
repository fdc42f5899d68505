#pragma once
// A decoded sound (WAV or OGG), ready to play on the AudioDevice. Loading a clip opens the audio
// device (real or silent) if nobody has yet; an OGG clip is decoded by the mixer as it loads, on
// SDL's dummy driver beside a silent device. A WAV clip is
// read as it loads and converted to that format when a device that plays samples first needs it:
// at load on such a device, or at the first play after a silent device gave way to one (a silent
// device plays no samples). A long clip converts on a worker while the main thread goes on (a
// few tens of milliseconds for a minute of music); a voice asked to play it meanwhile starts from
// its beginning when it is ready. Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {
namespace internal {
class ClipConversion;
}

class AudioClip {
public:
    // Null with an error line naming the path when the resource is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> LoadResource(std::string_view path);
    // `name` names the data in error lines and is the clip's Name().
    static std::shared_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes, std::string_view name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Seconds of one play-through.
    double Length() const { return _length; }
    const std::string& Name() const { return _name; }
    // The resource path it was loaded by (its name), so clip fields are read from scene files.
    const std::string& ResourcePath() const { return _name; }
    // The backend's own operations and state (audio/desktop or audio/web); what follows is
    // private to both.
#include "AudioClipMembers.h"
    double _length = 0;
    std::string _name;
};

}  // namespace engine
