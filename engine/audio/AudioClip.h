#pragma once
// A decoded sound (WAV or OGG), ready to play on the AudioDevice. Loading a clip opens the audio
// device (real or silent) if nobody has yet, since clips are held in its format. A WAV clip is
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
#ifdef __EMSCRIPTEN__
    // The page's decoded samples (a WebAudio buffer); owned by the clip. engine/audio/web.
    int BufferId() const { return _bufferId; }
    // Web clips decode as they load.
    bool SamplesReady() const { return true; }

private:
    AudioClip(int bufferId, double length, std::string name);

    int _bufferId = 0;
#else
    // Starts converting the samples if nobody has (a short clip at once, a long one on a worker);
    // true once they are converted, or once that failed (Chunk() is null then, and the failure
    // was logged).
    bool SamplesReady() const;
    // A worker is converting its samples (or about to).
    bool IsConverting() const;
    // Samples in the device's format, owned by the clip; null until SamplesReady().
    Mix_Chunk* Chunk() const { return _chunk; }

private:
    AudioClip(Mix_Chunk* chunk, double length, std::string name);
    AudioClip(std::shared_ptr<internal::ClipConversion> conversion, bool convertOnWorker, std::string name);

    mutable Mix_Chunk* _chunk = nullptr;
    mutable std::shared_ptr<internal::ClipConversion> _conversion;  // until its samples are taken
    bool _convertOnWorker = false;
#endif
    double _length = 0;
    std::string _name;
};

}  // namespace engine
